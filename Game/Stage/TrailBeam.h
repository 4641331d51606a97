#pragma once
// A beam between two tracked points: a textured quad strip through nodes of the global
// trail pool, each wobbling sideways, with 32 collision circles (group 7, hurting like
// enemy shots) laid along the straight line between the points.
#include "Game/Effect/TrailNode.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SList.h"

#include <cstdint>
#include <vector>

class SGpObj;

class TrailBeam {
public:
    static constexpr int32_t kCircleCount = 32;
    static constexpr int32_t kCircleGroup = 7;

    TrailBeam();
    ~TrailBeam();
    TrailBeam(const TrailBeam&) = delete;
    TrailBeam& operator=(const TrailBeam&) = delete;

    // Null ends leave the beam inactive.
    void SetEnds(const SVec2* start, const SVec2* end) {
        m_start = start;
        m_end = end;
    }
    void SetWidth(float width) { m_width = width; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    void SetScrollSpeed(float speed) { m_scrollSpeed = speed; }
    // Null: the beam is not drawn.
    void SetTexture(SGpObj* texture) { m_texture = texture; }
    // An animated texture: its cells' images and corners.
    void SetFrames(const SGpFrameEntry* frames);
    void SetHitRadius(float radius);
    void SetHitDisabled(uint8_t disabled);

    // count >= 2 nodes from the pool (missing ones are skipped, the spacing kept); the end
    // nodes never wobble.
    void Build(int32_t count, int32_t minPeriod, int32_t periodRange, float alongRange,
               float minAmplitude, float amplitudeRange);
    void ReleaseNodes();
    void Update();
    void Draw(int32_t priority);

private:
    // Tests read the state below through it.
    friend class TrailBeamProbe;

    const SVec2* m_start = nullptr;
    const SVec2* m_end = nullptr;
    SList m_nodes;
    SGpObj_PrimDTQuad m_quads;
    SGpObj* m_texture = nullptr;
    const SGpFrameEntry* m_frames = nullptr;
    SGpFrameSeq m_framePlayer;
    int32_t m_nodeCount = 0;
    float m_width = 5.0f;
    float m_opacity = 1.0f;
    float m_scroll = 0.0f;
    float m_scrollSpeed = 0.0f;
    float m_hitRadius = 5.0f;
    uint8_t m_hitDisabled = 0;
    std::vector<SVec4> m_points;
    HitCircle m_circles[kCircleCount];
    SVec4 m_circlePositions[kCircleCount];
};

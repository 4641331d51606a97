#pragma once
// The 3-D glows objects attach to their transform nodes. A marker's Draw captures the
// node's matrix into the list; the effect manager enters the list at priority 19, and its
// Draw draws every captured glow directly with the device state (the fourteen ring shapes,
// the star rays, the sparkle and trail sprites), pulsing them with the Game's frame
// counter, then forgets the entries: markers append again every frame.
//
// Buckets run from priority 44 down to 0, so a marker's glow is drawn in the same frame
// only when its node is drawn at a priority above 19; one drawn at 19 or below appends
// after the list has run. The pooled 2D effect manager enters the list a second time at
// 11, which draws the glows appended in between and fades the trail sprites again; the
// rest wait for the next frame's list.
#include "Game/Effect/PrimDrawable.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <vector>

struct EffectMeshEntry {
    uint32_t kind;
    SMatrix* matrix; // points into the marker, which must live until the list has drawn
};

class EffectMeshList : public SGpObj {
public:
    static constexpr int32_t kShapeCount = 14;
    static constexpr int32_t kSparkleCount = 32;
    static constexpr uint32_t kKindCount = 14; // kinds 0..13; others draw nothing

    EffectMeshList() = default;
    EffectMeshList(const EffectMeshList&) = delete;
    EffectMeshList& operator=(const EffectMeshList&) = delete;
    // Gives the sparkle and trail requests back to the engine's pool.
    virtual ~EffectMeshList();

    // The shapes, the star rays and the 32 sparkles (four RandUnit draws each, also when
    // no request can be had). Again: rebuilds them, with fresh sparkles.
    void Build();
    void Append(uint32_t kind, SMatrix* matrix);
    void Draw() override;
    // Moves every sparkle one step towards the centre; a finished one starts again at a
    // random point.
    void StepSparkleSprites();
    // Fades the trail sprites, drops the faded ones and draws the rest untransformed.
    void DrawTrailSprites();

    // Shape 1..14 of the table.
    PrimDrawable& Shape(int32_t n) { return m_shapes[n - 1]; }

private:
    friend class EffectMeshListProbe;

    void DrawEntry(const EffectMeshEntry& e, int32_t f);
    void DropTrails(const float* points, uint32_t cell);
    void ReleaseSprites();

    std::vector<EffectMeshEntry> m_entries;
    PrimDrawable m_shapes[kShapeCount];
    SGpObj_PrimDQuadV m_starRays;
    SGpSpriteBatch m_sparkleBatch;
    SVec4 m_sparkleState[kSparkleCount] = {};
    PrimEntryA* m_sparkles[kSparkleCount] = {};
    SGpSpriteBatch m_trailBatch;
};

// The game's one list, the effect manager's; null while there is no manager.
EffectMeshList* GetEffectMeshList();
// Builds the global list's shapes and sparkles (the effect manager's INIT).
void BuildEffectMeshes();

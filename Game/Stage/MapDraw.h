#pragma once
// One map object: a model drawn at every visible placement of its placement list, with an
// event list a camera track that shows and hides placements on given frames. The map
// manager holds 150 of them for the whole run and calls their DRAW and MAIN itself; the
// stage's resource list fills their slots (texture list 0, model, placements, events of
// track 0).
#include "Vrek/Graphic/SGpMotionTime.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>

class OplRsc;
class OvlRsc;
class SGpObj_Model;
class SRsc;

// Identity, then the scale on the diagonal, the rotation (radians, yaw y, pitch x, roll z)
// pre-multiplied and the translation, each only when given.
void BuildObjectMatrix(SMatrix* out, const SVec4* position, const SVec4* rotation,
                       const SVec4* scale);

class MapDraw : public SProc {
public:
    static constexpr int32_t kTextureSlots = 150;

    MapDraw();
    ~MapDraw() override;

    // Every handle none, visible, cursor 0, priorities back to the default.
    void Reset();
    void HandleInit(int32_t arg) override;
    // The texture list's texture 0 and, per visible placement, the placement's world
    // matrix and the model's frame 0, at the object's priority; nothing unless the object
    // is visible and its placement list has loaded.
    void HandleDraw(int32_t arg) override;

    // The model once, on the object's own matrix, at the object's priority: a time of 0 or
    // more first poses the model at that time of its motion 0 (through an instance made
    // on first use, whose animated frames are copied into the model's).
    void DrawAt(float time, const SVec4* position, const SVec4* rotation, const SVec4* scale);

    void StepEvents(uint32_t track, float t);
    void SeekEvents(uint32_t track, float t);

    // Sets the object's flag and the visible word of every placement.
    void SetVisible(bool on);
    // Sets the visible word of one placement; an index the list lacks is ignored.
    void SetPlacementVisible(uint32_t index, bool on);
    void SetVisibleFlag(bool on) { m_visible = on ? 1 : 0; }
    void SetAltPriority(bool on) { m_altPriority = on ? 1 : 0; }
    // 0 or -1: none.
    void SetDrawPriority(int32_t priority) { m_explicitPriority = priority; }
    int32_t GetDrawPriority() const;

    // The handles the resource rows fill.
    SRsc** TextureSlot(int32_t i) { return &m_textures[i]; }
    SRsc** ModelSlot() { return &m_model; }
    SRsc** PlacementSlot() { return &m_placements; }
    SRsc** EventSlot(uint32_t track) { return &m_events[track & 1]; }
    // The handles as their classes; null when the slot is empty or holds another class.
    OplRsc* GetPlacements() const;
    OvlRsc* GetEvents(uint32_t track) const;
    SRsc* GetModel() const { return m_model; }

private:
    // Tests read the state below through it.
    friend class MapDrawProbe;

    SRsc* m_textures[kTextureSlots] = {};
    SRsc* m_model = nullptr;
    std::unique_ptr<SGpObj_Model> m_instance;
    SGpMotionTime m_clock;
    SRsc* m_placements = nullptr;
    SRsc* m_events[2] = {};
    uint8_t m_visible = 1;
    uint32_t m_cursor = 0;
    uint32_t m_textureIndex = 0;
    uint8_t m_altPriority = 0;
    SMatrix m_matrix; // left unset
    int32_t m_explicitPriority = -1;
    float m_animationTime = 0.0f;
};

#pragma once
// A glow on a transform node: attached to the node as a drawable, it captures the node's
// matrix (unrotated for the billboard kinds 0..6 and 13, turning with the node for 7..10)
// scaled by its own scale, or for the trail kinds 11 and 12 the node's last two positions,
// and appends itself to the global effect mesh list, which draws the glow.
#include "Game/Effect/EffectMeshList.h"

#include <cstdint>

class EffectMarker : public SGpObj {
public:
    EffectMarker() = default;
    virtual ~EffectMarker() = default;

    void Draw() override;
    virtual void SetKind(uint32_t kind) { m_kind = kind; }
    virtual uint32_t GetKind() const { return m_kind; }
    virtual void SetScale(float x, float y, float z) { m_scale.Set(x, y, z, m_scale.w); }
    virtual void SetScaleVec(const SVec4* scale) { m_scale = *scale; }
    virtual SVec4* GetScale() { return &m_scale; }

private:
    friend class EffectMarkerProbe;

    uint32_t m_kind = 0;
    int32_t m_firstDraw = 0;
    SVec4 m_scale{1.0f, 1.0f, 1.0f, 1.0f};
    SMatrix m_matrix = SMatrix::FromPreset(1);
};

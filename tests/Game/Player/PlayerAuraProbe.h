#pragma once
// What tests read of the player aura: step, brightness, level, scale, node and mesh.
#include "Game/Player/PlayerAura.h"

class PlayerAuraProbe {
public:
    explicit PlayerAuraProbe(PlayerAura& c) : m_c(c) {}
    int32_t GetStep() const { return m_c.m_step; }
    int32_t GetBrightness() const { return m_c.m_brightness; }
    int32_t GetLevel() const { return m_c.m_level; }
    float GetScale() const { return m_c.m_scale; }
    SGpFrame* GetFrame() { return &m_c.m_frame; }
    SGpObj_PrimDT* GetMesh() { return &m_c.m_mesh; }

private:
    PlayerAura& m_c;
};

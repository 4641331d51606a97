#pragma once
// What tests read of the ultra effect: step, scale and the copies' turns, factors and
// nodes.
#include "Game/Player/UltraEffect.h"

class UltraEffectProbe {
public:
    explicit UltraEffectProbe(UltraEffect& c) : m_c(c) {}
    int32_t GetStep() const { return m_c.m_step; }
    float GetScale() const { return m_c.m_scale; }
    const SVec4& GetRotation(int32_t i) const { return m_c.m_rotations[i]; }
    float GetFactor(int32_t i) const { return m_c.m_factors[i]; }
    SGpFrame* GetCopyFrame(int32_t i) { return &m_c.m_frames[i]; }

private:
    UltraEffect& m_c;
};

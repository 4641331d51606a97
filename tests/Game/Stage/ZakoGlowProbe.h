#pragma once
// What tests read of the light stone's glow: its live rays.
#include "Game/Stage/ZakoGlow.h"

class ZakoGlowProbe {
public:
    explicit ZakoGlowProbe(const ZakoGlow& glow) : m_glow(glow) {}
    int32_t RayCount() const { return m_glow.m_rays.Count(); }

private:
    const ZakoGlow& m_glow;
};

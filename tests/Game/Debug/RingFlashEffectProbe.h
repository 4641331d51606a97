#pragma once
// What tests read of the ray burst beyond what the game asks of it: its rays, pool and strips.
#include "Game/Debug/RingFlashEffect.h"

class RingFlashEffectProbe {
public:
    explicit RingFlashEffectProbe(RingFlashEffect& t) : m_t(t) {}
    int32_t LiveRays() const { return m_t.m_rays.GetCount(); }
    RingFlashParticle* FirstRay() const {
        return static_cast<RingFlashParticle*>(m_t.m_rays.GetHead());
    }
    RingFlashPool& Pool() { return m_t.m_pool; }
    const SGpObj_PrimD& Prim() const { return m_t.m_prim; }

private:
    RingFlashEffect& m_t;
};

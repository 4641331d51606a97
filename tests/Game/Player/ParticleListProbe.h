#pragma once
// What tests read of a particle list: its particles, batch and animation.
#include "Game/Player/ParticleList.h"

class ParticleListProbe {
public:
    explicit ParticleListProbe(ParticleList& c) : m_c(c) {}
    int32_t GetCount() const { return static_cast<int32_t>(m_c.m_particles.size()); }
    Particle& At(int32_t i) { return m_c.m_particles[size_t(i)]; }
    const SpriteBatchRenderer& GetBatch() const { return m_c.m_batch; }
    HgaAnim& GetAnim() { return m_c.m_anim; }

private:
    ParticleList& m_c;
};

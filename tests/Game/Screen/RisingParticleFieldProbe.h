#pragma once
// What tests read of the rising particle field beyond what the game asks of it: its prefill
// and its particles.
#include "Game/Screen/RisingParticleField.h"

class RisingParticleFieldProbe {
public:
    explicit RisingParticleFieldProbe(RisingParticleField& c) : m_c(c) {}
    bool IsPrefilled() const { return m_c.m_prefilled; }
    StaffRollParticles& GetParticles() { return m_c.m_particles; }

private:
    RisingParticleField& m_c;
};

#pragma once
// What tests read of the staff roll's particles beyond what the game asks of them: their
// count and the first of the list.
#include "Game/Screen/StaffRollParticle.h"

class StaffRollParticlesProbe {
public:
    explicit StaffRollParticlesProbe(const StaffRollParticles& c) : m_c(c) {}
    int32_t Count() const { return m_c.m_list.Count(); }
    StaffRollParticle* Head() const { return m_c.m_list.Head(); }

private:
    const StaffRollParticles& m_c;
};

#pragma once
// What tests read of the OSPEL familiar: the darts alive.
#include "Game/Player/VelnoOspel.h"

class VelnoOspelProbe {
public:
    explicit VelnoOspelProbe(VelnoOspel& c) : m_c(c) {}
    int32_t LiveDarts() { return m_c.m_darts.Capacity() - m_c.m_darts.FreeCount(); }

private:
    VelnoOspel& m_c;
};

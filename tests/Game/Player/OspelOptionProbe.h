#pragma once
// What tests read of an OSPEL option: its mode and facing.
#include "Game/Player/OspelOption.h"

class OspelOptionProbe {
public:
    explicit OspelOptionProbe(const OspelOption& c) : m_c(c) {}
    int32_t GetMode() const { return m_c.m_mode; }
    float GetFacing() const { return m_c.m_facing; }

private:
    const OspelOption& m_c;
};

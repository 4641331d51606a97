#pragma once
// What tests read of the time stop: phase, counter and the gather flag it shares.
#include "Game/Player/OspelTimeStop.h"

class OspelTimeStopProbe {
public:
    explicit OspelTimeStopProbe(const OspelTimeStop& c) : m_c(c) {}
    int32_t GetPhase() const { return m_c.m_phase; }
    int32_t GetCounter() const { return m_c.m_counter; }
    const int32_t* GetGatherFlag() const { return m_c.m_gather; }

private:
    const OspelTimeStop& m_c;
};

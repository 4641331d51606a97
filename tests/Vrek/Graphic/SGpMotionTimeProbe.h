#pragma once
// What tests read of a motion clock: its length and how many times it wrapped.
#include "Vrek/Graphic/SGpMotionTime.h"

class SGpMotionTimeProbe {
public:
    explicit SGpMotionTimeProbe(const SGpMotionTime& clock) : m_clock(clock) {}
    float GetLength() const { return m_clock.m_length; }
    int32_t GetLoops() const { return m_clock.m_loops; }

private:
    const SGpMotionTime& m_clock;
};

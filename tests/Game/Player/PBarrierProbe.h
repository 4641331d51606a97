#pragma once
// What tests read of the player barrier: its timer and colour.
#include "Game/Player/PBarrier.h"

class PBarrierProbe {
public:
    explicit PBarrierProbe(const PBarrier& c) : m_c(c) {}
    int32_t GetTimer() const { return m_c.m_timer; }
    const SVec4& GetColour() const { return m_c.m_colour; }

private:
    const PBarrier& m_c;
};

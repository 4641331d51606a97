#pragma once
// What tests read of a boss's shield glow beyond what the game asks of it: its tag, its
// countdown and its colour.
#include "Game/Boss/BBarrier.h"

class BBarrierProbe {
public:
    explicit BBarrierProbe(const BBarrier& shield) : m_shield(shield) {}
    int32_t GetTag() const { return m_shield.m_tag; }
    int32_t GetTimer() const { return m_shield.m_timer; }
    const SVec4& GetColour() const { return m_shield.m_colour; }

private:
    const BBarrier& m_shield;
};

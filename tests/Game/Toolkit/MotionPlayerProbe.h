#pragma once
// What tests read of a motion player: the slot asked for and whether it cross-fades.
#include "Game/Toolkit/ModelMotion.h"

class MotionPlayerProbe {
public:
    explicit MotionPlayerProbe(const MotionPlayer& m) : m_m(m) {}
    const MotionSlot& GetRequested() const { return m_m.m_requested; }
    uint8_t IsBlending() const { return m_m.m_blending; }

private:
    const MotionPlayer& m_m;
};

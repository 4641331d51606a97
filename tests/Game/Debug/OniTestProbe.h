#pragma once
// What tests read of the oni test beyond what the game asks of it: its step.
#include "Game/Debug/OniTest.h"

class OniTestProbe {
public:
    explicit OniTestProbe(const OniTest& t) : m_t(t) {}
    uint32_t GetStep() const { return m_t.m_step; }

private:
    const OniTest& m_t;
};

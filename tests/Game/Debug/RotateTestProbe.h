#pragma once
// What tests read of the rotate test beyond what the game asks of it: its step, entry and
// scale.
#include "Game/Debug/RotateTest.h"

class RotateTestProbe {
public:
    explicit RotateTestProbe(const RotateTest& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    int32_t GetEntry() const { return m_t.m_entry; }
    int32_t GetScaleOffset() const { return m_t.m_scale; }

private:
    const RotateTest& m_t;
};

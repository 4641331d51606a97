#pragma once
// What tests read of the stage title test beyond what the game asks of it: its step.
#include "Game/Debug/StageTitleTest.h"

class StageTitleTestProbe {
public:
    explicit StageTitleTestProbe(const StageTitleTest& t) : m_t(t) {}
    uint32_t GetStep() const { return m_t.m_step; }

private:
    const StageTitleTest& m_t;
};

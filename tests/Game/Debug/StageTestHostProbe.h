#pragma once
// What tests read of the stage test host beyond what the game asks of it: the frame of its game
// over.
#include "Game/Debug/StageTestHost.h"

class StageTestHostProbe {
public:
    explicit StageTestHostProbe(const StageTestHost& t) : m_t(t) {}
    uint32_t GetGameOverFrame() const { return m_t.m_gameOverFrame; }

private:
    const StageTestHost& m_t;
};

#pragma once
// What tests read of the boss viewer stage beyond what the game asks of it: whether it started.
#include "Game/Debug/StageHBoss.h"

class StageHBossProbe {
public:
    explicit StageHBossProbe(const StageHBoss& t) : m_t(t) {}
    int32_t GetStarted() const { return m_t.m_started; }

private:
    const StageHBoss& m_t;
};

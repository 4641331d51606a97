#pragma once
// What tests read of the boss test beyond what the game asks of it: its step and player rows.
#include "Game/Debug/BossTest.h"

class BossTestProbe {
public:
    explicit BossTestProbe(const BossTest& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    const PlayerPairRows& GetPlayers() const { return m_t.m_players; }

private:
    const BossTest& m_t;
};

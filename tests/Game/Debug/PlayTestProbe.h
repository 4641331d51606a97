#pragma once
// What tests read of the play test beyond what the game asks of it: its step and player rows.
#include "Game/Debug/PlayTest.h"

class PlayTestProbe {
public:
    explicit PlayTestProbe(const PlayTest& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    const PlayerPairRows& GetPlayers() const { return m_t.m_players; }

private:
    const PlayTest& m_t;
};

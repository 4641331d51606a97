#pragma once
// What tests read of a player beyond what the game asks of it: its barrier.
#include "Game/Core/Player.h"

class PlayerProbe {
public:
    explicit PlayerProbe(const Player& player) : m_player(player) {}
    PBarrier* GetBarrier() const { return m_player.m_barrier; }

private:
    const Player& m_player;
};

#pragma once
// What tests read of the game result beyond what the game asks of it: its state, the players,
// the class, the entry and the rows' opacity.
#include "Game/Screen/GameResult.h"

class GameResultProbe {
public:
    explicit GameResultProbe(const GameResult& c) : m_c(c) {}
    int32_t GetScreenState() const { return m_c.m_state; }
    int32_t GetPlayerMode() const { return m_c.m_playerMode; }
    int32_t GetMainPlayer() const { return m_c.m_mainPlayer; }
    bool Continued() const { return m_c.m_continued != 0; }
    ResultClass GetClass() const { return {m_c.m_class, m_c.m_title}; }
    const RankEntry& GetEntry() const { return m_c.m_entry; }
    float GetRowOpacity(int32_t row) const { return m_c.m_tweens[row].Get(); }

private:
    const GameResult& m_c;
};

#pragma once
// What tests read of the game-over caption beyond what the game asks of it: its state, counter,
// lines, band and letters.
#include "Game/Screen/GameOverDisplay.h"

class GameOverDisplayProbe {
public:
    explicit GameOverDisplayProbe(const GameOverDisplay& c) : m_c(c) {}
    int32_t GetCaptionState() const { return m_c.m_state; }
    int32_t GetCounter() const { return m_c.m_counter; }
    const SVec2& GetLine(int32_t i) const { return i == 0 ? m_c.m_line0 : m_c.m_line1; }
    float GetBandOpacity() const { return m_c.m_bandOpacity; }
    const GameOverDisplay::Letter& GetLetter(int32_t i) const { return m_c.m_letters[i]; }

private:
    const GameOverDisplay& m_c;
};

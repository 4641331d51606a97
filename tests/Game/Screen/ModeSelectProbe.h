#pragma once
// What tests read of the mode selection beyond what the game asks of it: its state, row, cancel
// and tweens.
#include "Game/Screen/ModeSelect.h"

class ModeSelectProbe {
public:
    explicit ModeSelectProbe(CharSel::ModeSelect& c) : m_c(c) {}
    int32_t GetMenuState() const { return m_c.m_state; }
    int32_t GetRow() const { return m_c.m_row; }
    bool IsCancelled() const { return m_c.m_cancelled != 0; }
    Tween& GetTween(int32_t quad) { return m_c.m_tweens[quad]; }

private:
    CharSel::ModeSelect& m_c;
};

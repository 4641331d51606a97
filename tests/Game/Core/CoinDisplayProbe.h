#pragma once
// What tests read and set of the coin display: its timer, the credits it last showed and
// the always-show switch.
#include "Game/Core/CoinDisplay.h"

class CoinDisplayProbe {
public:
    explicit CoinDisplayProbe(CoinDisplay& display) : m_display(display) {}
    int32_t GetTimer() const { return m_display.m_timer; }
    int32_t ShownCredits() const { return m_display.m_seenCredits; }
    void SetAlwaysShow(bool on) { m_display.m_alwaysShow = on ? 1 : 0; }

private:
    CoinDisplay& m_display;
};

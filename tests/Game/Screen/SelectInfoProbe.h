#pragma once
// What tests read of a player's selection panel beyond what the game asks of it: its state and
// its highlight.
#include "Game/Screen/SelectInfo.h"

class SelectInfoProbe {
public:
    explicit SelectInfoProbe(const CharSelect::SelectInfo& c) : m_c(c) {}
    int32_t GetPanelState() const { return m_c.m_state; }
    const FlashQuad& GetFlash() const { return m_c.m_flash; }

private:
    const CharSelect::SelectInfo& m_c;
};

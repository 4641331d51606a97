#pragma once
// What tests read of a ranking caption beyond what the game asks of it: its caption index.
#include "Game/Screen/RankCharPanel.h"

class RankCharPanelProbe {
public:
    explicit RankCharPanelProbe(const RankCharPanel& c) : m_c(c) {}
    int32_t GetCaption() const { return m_c.m_caption; }

private:
    const RankCharPanel& m_c;
};

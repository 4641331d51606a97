#pragma once
// What tests read of the music title caption beyond what the game asks of it: its sprite,
// its curve and the title shown.
#include "Game/Screen/BgmTitle.h"

class BgmTitleProbe {
public:
    explicit BgmTitleProbe(const BgmTitle& c) : m_c(c) {}
    const PrimEntryA* GetSprite() const { return m_c.m_sprite; }
    const KeyCurve& GetCurve() const { return m_c.m_curve; }
    // The title shown after the alternate-music choice; -1 for a title outside the table.
    int32_t GetTitle() const { return m_c.m_title; }

private:
    const BgmTitle& m_c;
};

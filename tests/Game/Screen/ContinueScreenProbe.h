#pragma once
// What tests read of the continue countdown beyond what the game asks of it: the intro, the
// band's progress, the caption, the side label and the disc.
#include "Game/Screen/ContinueScreen.h"

class ContinueScreenProbe {
public:
    explicit ContinueScreenProbe(ContinueScreen& c) : m_c(c) {}
    int32_t GetIntroState() const { return m_c.m_introState; }
    float GetBandProgress() const { return m_c.m_bandProgress; }
    PrimEntryA* GetCaption() const { return m_c.m_caption; }
    TextLabel& GetLabel() { return m_c.m_label; }
    GlowDisc& GetDisc() { return m_c.m_disc; }

private:
    ContinueScreen& m_c;
};

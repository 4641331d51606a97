#pragma once
// What tests read of the demon manager beyond what the game asks of it: its level and frame
// counter.
#include "Game/Stage/OniMan.h"

class OniManProbe {
public:
    explicit OniManProbe(const OniMan& man) : m_man(man) {}
    int32_t GetLevel() const { return m_man.m_level; }
    int32_t GetFrameCounter() const { return m_man.m_frame; }

private:
    const OniMan& m_man;
};

#pragma once
// What tests read of the enemy bullet manager beyond what the game asks of it: its sparks and the
// frame of the last clear.
#include "Game/Stage/EShotMan.h"

class EShotManProbe {
public:
    explicit EShotManProbe(EShotMan& man) : m_man(man) {}
    LivePool<EShotSpark>& Sparks() { return m_man.m_sparks; }
    ObjPool<EShotSpark>& SparkPool() { return m_man.m_sparks.Pool(); }
    int32_t GetClearFrame() const { return m_man.m_clearFrame; }

private:
    EShotMan& m_man;
};

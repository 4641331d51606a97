#pragma once
// What tests read of the tutorial beyond what the game asks of it: its phase, counters and waves.
#include "Game/Screen/Tutorial.h"

class TutorialProbe {
public:
    explicit TutorialProbe(const Tutorial& c) : m_c(c) {}
    int32_t GetPhase() const { return m_c.m_phase; }
    int32_t GetCounter() const { return m_c.m_counter; }
    int32_t GetCounterAtStep9() const { return m_c.m_counterAtStep9; }
    const EnemyGen& GetWaves() const { return m_c.m_waves; }

private:
    const Tutorial& m_c;
};

#pragma once
// What tests read of the test stages beyond what the game asks of them: whether they started
// and their waves.
#include "Game/Debug/TestWaveStage.h"

class TestWaveStageProbe {
public:
    explicit TestWaveStageProbe(const TestWaveStage& t) : m_t(t) {}
    uint32_t IsStarted() const { return m_t.m_started; }
    const EnemyGen& GetWaves() const { return m_t.m_waves; }

private:
    const TestWaveStage& m_t;
};

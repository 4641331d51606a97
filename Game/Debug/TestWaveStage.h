#pragma once
// The base of the two stages that hold the built-in test waves: both are named
// "StageTest", load nothing, keep the waves in a generator of their own and start stage
// play once. The loader drives its generator; the host leaves it still.
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/StageBase.h"

#include <cstdint>

class TestWaveStage : public StageBase {
public:
    void HandleDraw(int32_t arg) override { SendToChildren(EVENT_DRAW, arg); }

protected:
    friend class TestWaveStageProbe;

    // The shared part of INIT: the name, the empty resource list, not started, the waves
    // set at their first.
    void InitTestStage();

    EnemyGen m_waves;
    uint32_t m_started = 0;
};

#pragma once
// The common base of the stage processes: a wave generator (the stage-1 process keeps its
// own and leaves this one idle) and the clock of the game-over sequence. Its handlers do
// nothing.
#include "Game/Stage/EnemyGen.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Kernel/SProc.h"

class StageBase : public SProc {
public:
    StageBase() = default;
    // Members go in reverse order: the key curve, then the wave generator.
    ~StageBase() override = default;

    void HandleDraw(int32_t) override {}
    void HandleBegin(int32_t) override {}
    void HandleMain(int32_t) override {}
    void HandleEnd(int32_t) override {}
    void HandleDispose(int32_t) override {}

protected:
    EnemyGen m_baseWaves;
    KeyCurve m_gameOverClock;
};

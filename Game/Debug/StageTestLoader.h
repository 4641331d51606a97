#pragma once
// The stage behind the debug menu's character tests: no map is loaded; once nothing is
// pending it starts stage play for the player the dispatcher created, and from its first
// MAIN on it drives the built-in test waves, so a character flies against ordinary
// enemies. It has no exit of its own.
#include "Game/Debug/TestWaveStage.h"

#include <cstdint>

class StageTestLoader : public TestWaveStage {
public:
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
};

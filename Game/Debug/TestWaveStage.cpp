/*
 * Puts a test stage back to not started, with its waves at the beginning.
 */
#include "Game/Debug/TestWaveStage.h"

#include "Game/Debug/StageTestWaves.h"
#include "Game/Debug/TestStagePlay.h"

void TestWaveStage::InitTestStage() {
    SetName("StageTest");
    LoadNothing();
    m_started = 0;
    m_waves.Init();
    m_waves.Start(StageTestWaveList());
}

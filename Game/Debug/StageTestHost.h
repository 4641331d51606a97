#pragma once
// The empty stage: no map, no waves, no boss. Once nothing is pending it starts camera
// track 0 and stage play for the players created before it; when the Game reaches its
// game-over phase it runs its own sequence (the game-over music on the 10th frame, the fade
// to black from the 120th, the world emptied on the 300th) and then goes back to the
// debug menu. It keeps the test waves in a generator it never drives.
#include "Game/Debug/TestWaveStage.h"

#include <cstdint>

class Game;

class StageTestHost : public TestWaveStage {
public:
    static constexpr uint32_t kMusicFrame = 10;
    static constexpr uint32_t kFadeFrame = 120;
    static constexpr uint32_t kClearFrame = 300;
    static constexpr int32_t kGameOverTrack = 18;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override { SendToChildren(EVENT_MAIN, arg); }
    void HandleEnd(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

private:
    friend class StageTestHostProbe;

    void StepGameOver(Game& game);

    uint32_t m_gameOverFrame = 0;
};

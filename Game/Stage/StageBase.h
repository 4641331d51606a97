#pragma once
// The common base of the stage processes: a wave generator (the stage-1 process keeps its
// own and leaves this one idle), the clock of the game-over sequence and the music calls
// of the stage's timelines. Its handlers do nothing.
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

    // The game-over sequence by the Game's phase: the other music stops, the map scrolls
    // on, the game-over music plays on the 10th frame, the screen fades to black from the
    // 120th and the game result is requested on the 300th. True while the stage's
    // timeline waits (a continue countdown, the frame of the request).
    bool UpdateGameOver();

protected:
    // The music calls of the timelines (the Game's music manager); a test records them.
    // Play uses the track's own volume.
    virtual void PlayMusic(int32_t channel, int32_t track, int32_t loop);
    virtual void FadeOutMusic(int32_t channel, int32_t frames);
    virtual bool IsMusicPlaying(int32_t channel);
    // Every channel but the game-over channel 0 stops.
    virtual void StopOtherMusic();

    EnemyGen m_baseWaves;
    KeyCurve m_gameOverClock;
};

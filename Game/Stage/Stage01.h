#pragma once
// The stage-1 process, in the Game's layer 6 while stage 1 is played: its INIT loads the
// stage's resource list into group 3, opens the music channels, sets the stage's lights
// and clip ranges and starts the fog timeline; from the end of loading its MAIN follows
// the camera track's field of view, applies the map objects' visibility windows on the map
// time, advances the stage's waves and, where allowed, lets pad 0 move the map by hand.
// Its END is the stage's timeline on the map time: music and captions, waves, clearances,
// the mid-boss and the boss with the map looping under their fights, the stage result.
// DISPOSE stops the music but the game-over channel, resets the map and empties group 3.
#include "Game/Core/Boss.h"
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/StageBase.h"

#include <cstdint>

enum class StageActor : int32_t;

class Stage01 : public StageBase {
public:
    // What INIT makes of its parameter.
    struct StartMode {
        bool waves, music, freeScroll;
        int32_t startMode; // 1 normal, 2, 5 or 6: start at the beginning of that phase
    };
    static StartMode StartModeOf(int32_t parameter);

    // The music channels INIT opens, in order.
    struct MusicChannel {
        int32_t channel, track, loop;
    };
    static constexpr int32_t kMusicChannels = 5;
    // The channels of either music variant (the play state's variant byte).
    static const MusicChannel* MusicChannels(bool variant);

    // Pad 0's inputs of the debug free scroll.
    static constexpr int32_t kInputToggle = 12; // toggles the free scroll
    static constexpr int32_t kInputRun = 13;    // held: one frame a frame

    Stage01() = default;
    // The stage's wave generator goes, then the base.
    ~Stage01() override = default;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t) override {}
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    int32_t GetPhase() const { return m_phase; }

    // Shown and hidden by the map time, every frame.
    static void ApplyVisibilityWindows(float t);

    // The map objects' draw priorities, set when loading ends.
    static void SetDrawPriorities();

    // The field of view of camera track n's events, as the eye distance of the scenery's
    // priorities 31 to 42.
    void UpdateViewKeys(int32_t track);

protected:
    // INIT's flags and start mode from its parameter.
    void ApplyStartMode(int32_t parameter);
    void ResetViewKeys();
    void UpdateFreeScroll();

    // The timeline's wave calls; a test records them. Start takes entry list 0 or 1 of
    // the enemy file of the play mode.
    virtual void StartWaves(int32_t list);
    virtual void StopWaves();

    // The camera's field-of-view key state.
    int32_t m_viewEvent = 0;
    float m_eyeDistance = 0.0f;
    uint8_t m_viewReload = 0;
    float m_eyeFrom = 0.0f;
    float m_eyeTo = 0.0f;
    EnemyGen m_waves;
    int32_t m_phase = 0; // 0 while loading
    int32_t m_phaseFrames = 0;
    uint8_t m_wavesEnabled = 0;
    uint8_t m_musicEnabled = 0;
    uint8_t m_freeScrollAllowed = 0;
    uint8_t m_freeScrollActive = 0;
    int32_t m_startMode = 1;
    uint8_t m_midBossActive = 0;
    uint8_t m_bossActive = 0;
    uint8_t m_wavesRunning = 0;
    // Children of the stage, ended by the process tree.
    Boss* m_midBoss = nullptr;
    Boss* m_boss = nullptr;

private:
    // Tests read the state below through it.
    friend class Stage01Probe;

    // One phase's events at the map time; false while the loads are pending.
    bool RunPhase(float t);
    bool StartPlay();
    void FirstHalf(int32_t now);
    void MidBossApproach(int32_t now);
    void SecondHalf(int32_t now);
    void BossApproach(int32_t now);
    // The stage's loops while a boss fights: the map back to from at or past to.
    static void LoopMap(float t, float to, float from);
    // The boss's state while it is still the stage's child; 0 once it is gone.
    int32_t BossState(const Boss* boss);
    Boss* CreateBoss(StageActor cls, int32_t arg);
    static void ScrollTextures();
};

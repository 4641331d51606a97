#pragma once
// The record of the current play inside the Game: how it is played, who plays and where
// the play stands. Fields are plain members; modules change them directly.
#include "Game/Core/PracticeSettings.h"

#include <cstdint>

// Play modes.
enum PlayMode : int32_t {
    kPlayModeDemo = 0,
    kPlayModeNormal = 1,
    kPlayModeEasy = 2,
    kPlayModeExtra1 = 3,
    kPlayModeExtra2 = 4,
    kPlayModeExtra3 = 5,
    kPlayModePractice = 6,
};

struct PlayState {
    int32_t playMode;
    int32_t playersInPlay;   // player objects created and not removed (0..2)
    int32_t factoryIndex[2]; // character x 2 + side per side, -1 none
    int32_t startLives;      // from the settings at start-up
    int32_t startStock;
    int32_t stageCode; // stage x 10 + 11 + area half
    int32_t stageFrame;
    int32_t stagePhase;  // written by the stage sequencer
    int32_t demoCounter; // attract demos started from the title
    int32_t titleCycle;  // picture index of the title, 0..8
    uint8_t stageRunning;
    uint8_t finaleRunning; // while set (or stageCleared), players take no damage
    uint8_t stageCleared;
    uint8_t talkScriptsOn;
    uint8_t narrationVoiceOn;
    uint8_t characterVoicesOn;
    uint8_t arrangedMusicOn;
    uint8_t carefulStock;
    int32_t bossId;    // -1 none
    int32_t bossState; // the current boss's state after its every change; 8 none
    uint8_t joined[2];
    float extendProgress; // 0..1 from the last extend threshold to the next
    int32_t lastRemovedSide;
    int32_t progress; // 0 practice, 1 character select, 2..5 through stage 1, 21 all cleared
    int32_t sideBySideFrames;
    int32_t returnedToTitle;
    // 1 when a screen was left with START (the boot notice, the ranking browser) or the
    // character select was cancelled; the select screens read and clear it and then leave
    // the music that is playing alone.
    int32_t leftWithStart;
    int32_t swap; // 1P/2P controller swap, 0 or 1
    PracticeSettings practice;
    // Bit s: side s asks for the multiplier-8 loop sound; bit 2: it is playing.
    int32_t loopSoundFlags;
    float playerMargin; // horizontal margins: 32/32 arcade, 8/70 director's mode
    float shotMargin;
    // Set when Print Screen is released (the window procedure), cleared by a play record's
    // reset.
    uint8_t printScreenFlag;

    static constexpr int32_t kLoopSoundPlaying = 4;

    // The full reset of the Game's start-up; progress, the careful-stock flag, the margins
    // and the Print Screen flag are not touched.
    void Init(int32_t lives, int32_t stock);
    // The reset for a new game: keeps the starting values, the demo counter and title
    // cycle, the careful-stock flag, progress, side-by-side frames, returned to title, left
    // with start, the swap, the practice record, the loop-sound flags and the Print Screen
    // flag.
    void ResetForGame();
};

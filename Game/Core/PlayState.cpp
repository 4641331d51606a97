/*
 * Puts the play record back to its starting values at two depths: the start-up reset runs the
 * new-game reset first, then fills in the start values and the counters that outlive a single
 * game.
 */
#include "Game/Core/PlayState.h"

void PlayState::ResetForGame() {
    playMode = kPlayModeNormal;
    playersInPlay = 0;
    factoryIndex[0] = factoryIndex[1] = -1;
    stageCode = 0;
    stageFrame = 0;
    stageRunning = 0;
    finaleRunning = 0;
    stageCleared = 0;
    talkScriptsOn = 0;
    narrationVoiceOn = 1;
    characterVoicesOn = 1;
    arrangedMusicOn = 0;
    joined[0] = joined[1] = 0;
    extendProgress = 0.0f;
    lastRemovedSide = 0;
    bossId = -1;
    bossState = 8;
}

void PlayState::Init(int32_t lives, int32_t stock) {
    ResetForGame();
    startLives = lives;
    startStock = stock;
    demoCounter = 0;
    titleCycle = 0;
    sideBySideFrames = 0;
    returnedToTitle = 0;
    leftWithStart = 0;
    swap = 0;
    loopSoundFlags = 0;
    practice.Reset();
}

/*
 * Resets a play record for a new game or a new stage, and copies one record over another without
 * moving the five hit, continue and bomb counters.
 */
#include "Game/Core/PlayRecord.h"

#include <cstring>

void PlayRecord::Reset(int32_t startStock) {
    score = 0;
    stageStartScore = 0;
    damageTimes = continues = bombsUsed = 0;
    stageDamageTimes = stageContinues = 0;
    coins = coinsSinceBonus = extends = 0;
    x8Actions = x8Coins = x8ActionsSinceBonus = x8CoinsSinceBonus = 0;
    std::memset(bossX8Kills, 0, sizeof bossX8Kills);
    midBossTimeLeft = bossTimeLeft = 0;
    reachedProgress = 0;
    factoryIndex = -1;
    characterId = -1;
    for (int32_t& r : stageResults)
        r = -1;
    kills = 0;
    familiarFlag = 0;
    quickBossFlag = 1;
    deathsSinceLevelUp = -1;
    stockAtGameOver = startStock;
    frameAtGameOver = 0;
    characterChanges = 0;
    hiTensionStarts = 0;
    phaseBreaks = 0;
}

// stageStartScore is left alone here, because the stage result sets it.
void PlayRecord::ResetStageCounters() {
    stageDamageTimes = 0;
    stageContinues = 0;
    coinsSinceBonus = 0;
    x8ActionsSinceBonus = 0;
    x8CoinsSinceBonus = 0;
}

void PlayRecord::CopyKeepingOwnCounters(const PlayRecord& source) {
    if (&source == this) return;
    // The struct assignment below overwrites these five, so they are saved first: with damageTimes
    // 3 here and 7 in source, 3 remains.
    const int32_t keep[5] = {damageTimes, continues, bombsUsed, stageDamageTimes, stageContinues};
    *this = source;
    damageTimes = keep[0];
    continues = keep[1];
    bombsUsed = keep[2];
    stageDamageTimes = keep[3];
    stageContinues = keep[4];
}

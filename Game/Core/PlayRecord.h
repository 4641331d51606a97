#pragma once
// The per-side record of a game: score and the counters from which the stage result, the
// game result, the class, the title and the ranking are computed.
#include <cstdint>

struct PlayRecord {
    uint32_t score;           // tens of points
    uint32_t stageStartScore; // the score when the stage began (the stage result sets it)
    int32_t damageTimes;
    int32_t continues;
    int32_t bombsUsed;
    int32_t stageDamageTimes;
    int32_t stageContinues;
    int32_t coins; // at most 99999
    int32_t coinsSinceBonus;
    int32_t extends;
    int32_t x8Actions;
    int32_t x8Coins;
    int32_t x8ActionsSinceBonus;
    int32_t x8CoinsSinceBonus;
    int8_t bossX8Kills[5][2]; // [stage - 1][0 mid-boss, 1 boss]
    int32_t midBossTimeLeft;
    int32_t bossTimeLeft;
    int32_t reachedProgress;
    int32_t factoryIndex; // -1: this side never played in this game
    int32_t characterId;
    int32_t stageResults[5]; // -1 none
    int32_t kills;
    uint8_t familiarFlag;
    uint8_t quickBossFlag;
    int32_t deathsSinceLevelUp;
    int32_t stockAtGameOver;
    int32_t frameAtGameOver;
    int32_t characterChanges;
    int32_t hiTensionStarts;
    // Bosses' last-but-one phases this side broke.
    int32_t phaseBreaks;

    // The reset for a new game; the stock at game over starts at the play's starting stock.
    void Reset(int32_t startStock);
    // Clears the counters of one stage.
    void ResetStageCounters();
    // Becomes a copy of source but keeps its own hit, continue and bomb counters.
    void CopyKeepingOwnCounters(const PlayRecord& source);
};

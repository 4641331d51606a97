#pragma once
// Score, extends and bonuses. Every point enters through AddScore; the score of a side is
// kept in tens of points and capped by the game mode; crossing the thresholds of the LIFE
// CHARGE option gives a life and a bomb. In a two-player game both sides score alike.
#include <cstdint>

class Game;

// Extend thresholds in points by LIFE CHARGE 0..4: the first, then every further.
struct ExtendRule {
    uint32_t first;
    uint32_t every;
};
inline constexpr int32_t kLifeChargeLevels = 5;
inline constexpr ExtendRule kExtendTable[kLifeChargeLevels] = {{100000000u, 200000000u},
                                                               {150000000u, 300000000u},
                                                               {200000000u, 400000000u},
                                                               {300000000u, 500000000u},
                                                               {400000000u, 600000000u}};

// Score caps in tens of points: arcade mode, director's mode.
inline constexpr uint32_t kScoreCapArcade = 1999999999u;
inline constexpr uint32_t kScoreCapDirector = 3999999999u;
inline constexpr int32_t kLivesMax = 3;

// The extends and the progress of one score change.
struct ExtendCount {
    uint32_t extends;
    float progress; // 0..1 from the last threshold crossed toward the next
};
// Counts the thresholds (in tens) crossed from oldScore to newScore.
ExtendCount CountExtends(uint32_t oldScore, uint32_t newScore, uint32_t first, uint32_t every);

// Adds points / 10 to the side's score, capped.
void AddScoreRaw(Game& game, int32_t side, int64_t points);
// Score, extend progress and extends.
void AddScore(Game& game, int32_t side, int64_t points);
// AddScore with points times the multiplier level of the side's player (at least 1).
void AddScoreScaled(Game& game, int32_t side, int64_t points);
// The bonus of a beaten mid-boss or boss: scored from the first side in play, remembered
// for the stage result, and the since-bonus counters cleared (not in practice).
void AwardBossBonus(Game& game);
// The bonus of a cleared stage, from the boss time left; nothing is remembered or cleared.
void AwardStageBonus(Game& game);

#pragma once
// The bosses' balance: per boss id the phase hit points and the items of each phase break,
// per stage the first boss's part lists, the five difficulty factors and the stage-1
// flowers' hit points. Every list is ended by -1. The built-in values hold until the
// parameter file publishes its own over them.
#include "Game/Core/GparamRsc.h"

#include <cstdint>

// Boss id 2 x (stage - 1) is the stage's first boss (the mid-boss), one more its second.
inline constexpr int32_t kBossIds = BossParamLists::kBosses;

// Float, as the phase scaling multiplies in float: 1700 x 0.7f truncates to 1189.
inline constexpr float kBossDifficultyFactor[5] = {0.7f, 0.8f, 1.0f, 1.2f, 1.3f};
// The flowers' hit points by flower mode: 0, 1 to 3, 4; no parameter file replaces them.
inline constexpr int32_t kFlowerHp[4] = {255, 255, 117, -1};

// The one storage of the lists, which the parameter file overwrites.
BossListStorage& BossTables();
// Back to the built-in values.
void ResetBossTables();
// The lists of a boss id; null for an id outside 0..9.
const int32_t* BossPhaseHpList(int32_t id);
const int32_t* BossDropList(int32_t id);
// The part lists of a stage 1..5; null outside.
const int32_t* BossPartHpList(int32_t stage);
const int32_t* BossPartScoreList(int32_t stage);
const int32_t* BossPartCoinList(int32_t stage);
// The factor of a difficulty, clamped to 0..4.
float BossDifficultyFactor(int32_t difficulty);
// Entries before the -1 (a null list has none).
int32_t BossListLength(const int32_t* list);

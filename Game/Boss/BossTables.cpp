/*
 * Keeps the hit points, drops and scores of bosses and their parts in one changeable table set,
 * filled from constant built-in rows. The set is built at start-up and can be put back by a reset,
 * while lookups hand out pointers straight into it. Lists end at -1, and BossListLength turns that
 * mark into a count. Boss ids count from 0, but stages count from 1.
 */
#include "Game/Boss/BossTables.h"

#include <algorithm>

namespace {

// Room for six values and the end mark. The mark must lie within the seven, because BossListLength
// would read on up to ten.
struct BossRow {
    int32_t hp[7];
    int32_t drops[7];
};
// Indexed by boss id and used from the back: the first boss starts on 2300 before the difficulty
// factor, and its first credited break drops 40, the later ones 25.
constexpr BossRow kBuiltInBosses[kBossIds] = {
    {{1700, 1700, 2300, -1}, {25, 25, 40, -1}},
    {{3000, 3000, 3500, -1}, {25, 30, 40, -1}},
    {{3000, 2300, 1800, 1000, -1}, {25, 30, 35, 40, -1}},
    {{3500, 3500, 3500, -1}, {25, 30, 40, -1}},
    {{3500, 3000, 2600, -1}, {25, 30, 40, -1}},
    {{4000, 4500, 4000, -1}, {25, 30, 40, -1}},
    {{0, 0, 0, -1}, {-1}},
    {{1, 1, 1, 1, -1}, {25, 30, 35, 40, -1}},
    {{1, 1, 1, 1, 1, 1, -1}, {1, 1, 1, 1, 1, 1, -1}},
    {{0, 0, 0, -1}, {-1}},
};

// Ten values and the end mark; the second stage fills the row completely. The three lists of a
// stage have equal lengths.
struct PartRow {
    int32_t hp[11];
    int32_t score[11];
    int32_t coins[11];
};
constexpr PartRow kBuiltInParts[kParamStages] = {
    {{700, 700, 600, 600, 400, 400, 1500, -1},
     {200000, 200000, 100000, 100000, 70000, 70000, 500000, -1},
     {25, 25, 20, 20, 10, 10, 40, -1}},
    {{2000, 1300, 700, 1500, 1000, 1800, 2000, 1500, 1500, 2000, -1},
     {200000, 100000, 100000, 250000, 80000, 150000, 250000, 100000, 150000, 300000, -1},
     {20, 10, 10, 15, 20, 25, 25, 15, 30, 40, -1}},
    {{-1}, {-1}, {-1}},
    {{-1}, {-1}, {-1}},
    {{1000, 1000, 1000, 1000, -1}, {250000, 250000, 250000, 250000, -1}, {10, 10, 10, 10, -1}},
};

// Both arrays share N, so a built-in row and its storage must have the same size to compile.
template <size_t N> void CopyList(int32_t (&to)[N], const int32_t (&from)[N]) {
    std::copy(from, from + N, to);
}

BossListStorage BuiltIn() {
    BossListStorage t;
    for (int32_t b = 0; b < kBossIds; ++b) {
        CopyList(t.hp[b], kBuiltInBosses[b].hp);
        CopyList(t.coins[b], kBuiltInBosses[b].drops);
    }
    for (int32_t s = 0; s < kParamStages; ++s) {
        CopyList(t.partHp[s], kBuiltInParts[s].hp);
        CopyList(t.partScore[s], kBuiltInParts[s].score);
        CopyList(t.partCoin[s], kBuiltInParts[s].coins);
    }
    return t;
}

BossListStorage g_tables = BuiltIn();

} // namespace

BossListStorage& BossTables() {
    return g_tables;
}

void ResetBossTables() {
    // Assigns into the existing object, so anything changed in the tables since start-up is
    // overwritten.
    g_tables = BuiltIn();
}

const int32_t* BossPhaseHpList(int32_t id) {
    // A null list counts as length 0, which leaves a boss without phases.
    return id >= 0 && id < kBossIds ? g_tables.hp[id] : nullptr;
}

const int32_t* BossDropList(int32_t id) {
    return id >= 0 && id < kBossIds ? g_tables.coins[id] : nullptr;
}

const int32_t* BossPartHpList(int32_t stage) {
    // Stage 5 reads row 4. Stages 3 and 4 give a list holding just the end mark, not null.
    return stage >= 1 && stage <= kParamStages ? g_tables.partHp[stage - 1] : nullptr;
}

const int32_t* BossPartScoreList(int32_t stage) {
    return stage >= 1 && stage <= kParamStages ? g_tables.partScore[stage - 1] : nullptr;
}

const int32_t* BossPartCoinList(int32_t stage) {
    return stage >= 1 && stage <= kParamStages ? g_tables.partCoin[stage - 1] : nullptr;
}

float BossDifficultyFactor(int32_t difficulty) {
    // Values outside 0 to 4 take the nearest end, so 7 uses the factor of 4.
    return kBossDifficultyFactor[std::clamp(difficulty, 0, 4)];
}

int32_t BossListLength(const int32_t* list) {
    int32_t n = 0;
    // The lists have room for ten values; a list without its end mark stops there.
    while (list && n < BossParamLists::kPartRoom && list[n] != -1)
        ++n;
    return n;
}

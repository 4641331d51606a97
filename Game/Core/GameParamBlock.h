#pragma once
// The balance values of one game mode, as the game-parameter file fills them: ten player
// records by character, five mid-boss and five boss records by stage (stage 1 first).
#include <cstdint>

inline constexpr int32_t kParamCharacters = 10;
inline constexpr int32_t kParamStages = 5;
inline constexpr int32_t kTrackVolumeCount = 33; // 32 music tracks and the demo voice

// Word indexes of a PlayerParam record.
enum PlayerParamWord : int32_t {
    kNormalSpeed = 0, // x 0.1 as a float
    kVelnoSpeed = 1,  // x 0.1 as a float
    kNormalShotSpeed = 2,
    kHtShotSpeed = 3,
    kNormalShotPower = 4,
    kHtShotPower = 5,
    kNormalShotInterval = 6,
    kNormalShotNums = 7,
    kHtShotInterval = 8,
    kHtShotNums = 9,
    kShotMaxNums = 10,
    kExtensionValue00 = 11, // .. 18
    kVelno1Interval = 19,
    kVelno2Interval = 20,
    kVelno1Damage01 = 21, // .. 24
    kVelno2Damage01 = 25, // .. 28
    kVelno1DamageTime = 29,
    kVelno2DamageTime = 30,
    kPlayerParamWords = 31,
};

struct PlayerParam {
    int32_t words[kPlayerParamWords];
};

// Word indexes of the boss records; a mid-boss record is the first 14 words.
enum BossParamWord : int32_t {
    kBossScore = 0,
    kBossGauges = 1,  // low half: HP-gauge count; high half: score switch
    kBossHp01 = 2,    // .. 7
    kBossCoins01 = 8, // .. 13
    kMidBossParamWords = 14,
    kBossPartsNum = 14,
    kBossPartHp01 = 15,    // .. 24
    kBossPartScore01 = 25, // .. 34
    kBossPartCoin01 = 35,  // .. 44
    kBossParamWords = 45,
};

inline int16_t GaugeCountOf(const int32_t* record) {
    return static_cast<int16_t>(static_cast<uint32_t>(record[kBossGauges]) & 0xFFFF);
}
// Read by the stage-5 bosses in director's mode; no key sets it.
inline int16_t ScoreSwitchOf(const int32_t* record) {
    return static_cast<int16_t>(static_cast<uint32_t>(record[kBossGauges]) >> 16);
}

struct MidBossParam {
    int32_t words[kMidBossParamWords];
};

struct BossParam {
    int32_t words[kBossParamWords];
};

struct GameParamBlock {
    PlayerParam player[kParamCharacters];
    MidBossParam midBoss[kParamStages];
    BossParam boss[kParamStages];
};
static_assert(sizeof(GameParamBlock) == (10 * 31 + 5 * 14 + 5 * 45) * 4);

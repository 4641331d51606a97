#pragma once
// Per-stage records of the lowest and highest stage score and the best bonuses, by ranking
// mode, stage and ranking slot, and their file "Data\k3stg.dat", which also keeps the
// Game's stage-record block.
#include <array>
#include <cstdint>

struct StageRecord {
    uint32_t low = 0;
    uint32_t high = 0;
    uint32_t bestTimeBonus = 0;
    uint32_t bestCoinBonus = 0;
    uint32_t bestX8Bonus = 0;
    uint32_t bestX8BossKills = 0;

    // The five values the stage result passes, in this order.
    struct Values {
        uint32_t timeBonus;
        uint32_t coinBonus;
        uint32_t x8Bonus;
        uint32_t x8BossKills;
        uint32_t stageScore;
    };

    // Folds one stage into the record; returns where its score lies between low and high
    // (0 when the record's range is empty).
    double Fold(const Values& v);
};
static_assert(sizeof(StageRecord) == 24);

inline constexpr int32_t kRankModes = 3;
inline constexpr int32_t kRankSlots = 21;
inline constexpr int32_t kRecordStages = 5;
inline constexpr uint32_t kStageRecordLow = 1000000;
inline constexpr uint32_t kStageRecordHigh = 10000000;
inline constexpr uint32_t kStageRecordBlockSize = 176000;
inline constexpr uint32_t kStageRecordTableSize = kRankModes * kRecordStages * kRankSlots * 24;
inline constexpr uint32_t kStageRecordFileSize = kStageRecordTableSize + kStageRecordBlockSize;
inline constexpr uint16_t kStageRecordTag = 0x0201;
inline constexpr const char* kStageRecordPath = "Data\\k3stg.dat";

// The Game's block that the file stores and restores byte for byte.
using StageRecordBlock = std::array<uint8_t, kStageRecordBlockSize>;

struct StageRecordTable {
    StageRecord records[kRankModes][kRecordStages][kRankSlots];

    // Every record at the defaults (low 1000000, high 10000000, bests 0).
    StageRecordTable();
    StageRecordTable(uint32_t low, uint32_t high);
    void Reset(uint32_t low, uint32_t high);

    // The record, or null outside the table.
    StageRecord* At(int32_t mode, int32_t stage, int32_t slot);
    // Folds values into [mode][stage][slot]; stage is 0..4. 0 outside the table.
    double Update(int32_t mode, int32_t stage, int32_t slot, const StageRecord::Values& v);
};

// Reads the file into the table and the block; on any failure the table and the block get
// their defaults (zeros for the block) and the file is left as it is.
bool LoadStageRecords(StageRecordTable& table, StageRecordBlock& block,
                      const char* path = kStageRecordPath);
// Writes the table and the block; the old file is replaced only once the new one is whole.
bool SaveStageRecords(const StageRecordTable& table, const StageRecordBlock& block,
                      const char* path = kStageRecordPath);

inline uint32_t Bonus10000(uint32_t n) {
    return n * 10000u;
}
inline uint32_t Bonus15000(uint32_t n) {
    return n * 15000u;
}
inline uint32_t Bonus20000(uint32_t n) {
    return n * 20000u;
}

// True when only player 2 plays: not two players, player 1 not active, player 2 active.
inline bool IsOnlyPlayer2(bool twoPlayers, bool player1Active, bool player2Active) {
    return !twoPlayers && !player1Active && player2Active;
}

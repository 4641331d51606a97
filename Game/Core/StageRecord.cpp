/*
 * Keeps score ranges and best bonuses in a fixed three-way table and moves that table to and from
 * a packed save. Fold widens the range before measuring a score against it, and loading fills a
 * buffer first, so table and block change only once the outcome is known.
 */
#include "Game/Core/StageRecord.h"

#include "Game/Core/PackedSave.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The range takes in the new score first, so the result stays within 0 to 1. With the defaults,
// 5500000 gives 4500000 / 9000000 = 0.5, while 12000000 raises high to itself and gives 1.
double StageRecord::Fold(const Values& v) {
    low = std::min(low, v.stageScore);
    high = std::max(high, v.stageScore);
    bestTimeBonus = std::max(bestTimeBonus, v.timeBonus);
    bestCoinBonus = std::max(bestCoinBonus, v.coinBonus);
    bestX8Bonus = std::max(bestX8Bonus, v.x8Bonus);
    bestX8BossKills = std::max(bestX8BossKills, v.x8BossKills);
    // Scores reach past 2^31, and a loaded record may have an empty range: differences in
    // 64 bits, and no division by zero.
    if (high <= low) return 0.0;
    const int64_t above = static_cast<int64_t>(v.stageScore) - low;
    const int64_t range = static_cast<int64_t>(high) - low;
    return static_cast<double>(above) / static_cast<double>(range);
}

StageRecordTable::StageRecordTable() {
    Reset(kStageRecordLow, kStageRecordHigh);
}

StageRecordTable::StageRecordTable(uint32_t low, uint32_t high) {
    Reset(low, high);
}

void StageRecordTable::Reset(uint32_t low, uint32_t high) {
    for (auto& mode : records)
        for (auto& stage : mode)
            for (StageRecord& r : stage) {
                r = StageRecord{};
                r.low = low;
                r.high = high;
            }
}

StageRecord* StageRecordTable::At(int32_t mode, int32_t stage, int32_t slot) {
    if (mode < 0 || mode >= kRankModes || stage < 0 || stage >= kRecordStages || slot < 0 ||
        slot >= kRankSlots)
        return nullptr;
    return &records[mode][stage][slot];
}

double StageRecordTable::Update(int32_t mode, int32_t stage, int32_t slot,
                                const StageRecord::Values& v) {
    StageRecord* r = At(mode, stage, slot);
    // An index outside the table gives the same 0 as a new lowest score.
    return r ? r->Fold(v) : 0.0;
}

bool LoadStageRecords(StageRecordTable& table, StageRecordBlock& block, const char* path) {
    std::vector<uint8_t> body(kStageRecordFileSize);
    if (!LoadPackedSave(path, kStageRecordTag, body.data(), kStageRecordFileSize)) {
        table.Reset(kStageRecordLow, kStageRecordHigh);
        block.fill(0);
        return false;
    }
    // The records are stored as raw memory, table first and block behind it, so changing
    // StageRecord's fields or the array order changes the file format.
    std::memcpy(table.records, body.data(), kStageRecordTableSize);
    std::memcpy(block.data(), body.data() + kStageRecordTableSize, kStageRecordBlockSize);
    return true;
}

bool SaveStageRecords(const StageRecordTable& table, const StageRecordBlock& block,
                      const char* path) {
    std::vector<uint8_t> body(kStageRecordFileSize);
    std::memcpy(body.data(), table.records, kStageRecordTableSize);
    std::memcpy(body.data() + kStageRecordTableSize, block.data(), kStageRecordBlockSize);
    return SavePackedSave(path, kStageRecordTag, body.data(), kStageRecordFileSize);
}

#pragma once
// The per-character high-score tables: for each of three ranking modes and 21 slots the ten
// best plays with their names; their file "Data\k3rnk.dat"; the stage records; and the
// last result that the result screens pass to each other.
#include "Game/Core/StageRecord.h"

#include <cstdint>

// One ranked play, 60 bytes, stored in the file as it stands.
struct RankEntry {
    int32_t damageTimes;
    int32_t continues;
    int32_t x8Coins;
    int32_t reachedStage; // stage code reached, 61 when every stage was cleared
    int32_t x8Actions;
    int32_t x8BossKills;
    int32_t bombsUsed;
    uint32_t score;     // tens of points
    int32_t classIndex; // 0..15: "SS" .. "F", then the same with a continue
    int32_t rankChar1;  // ranking slot of the player-1 side's character, -1 absent
    int32_t rankChar2;
    char name1[8];
    char name2[8];

    // Both sides played.
    bool IsDuet() const { return rankChar1 != -1 && rankChar2 != -1; }
};
static_assert(sizeof(RankEntry) == 60);

inline constexpr int32_t kRankListSize = 10;
inline constexpr int32_t kRankLists = kRankModes * kRankSlots; // 63
inline constexpr int32_t kRankDuetSlot = 20;
inline constexpr int32_t kRankClasses = 16;
inline constexpr int32_t kRankCharacters = 20; // rank character ids 0..19
inline constexpr uint32_t kRankingFileSize = kRankLists * kRankListSize * 60; // 37800
inline constexpr uint16_t kRankingTag = 0x0101;
inline constexpr const char* kRankingPath = "Data\\k3rnk.dat";

// a ranks above b by score, x8Actions, fewer bombs, x8BossKills, reachedStage, x8Coins,
// fewer continues, fewer damageTimes, the first difference deciding.
bool RankEntryGreater(const RankEntry& a, const RankEntry& b);
// Words 0..7 all equal.
bool RankEntryEqual(const RankEntry& a, const RankEntry& b);

// Ranking mode of a play mode: 1 -> 1 "NORMAL", 2 -> 0 "EASY", 3..5 -> 2 "EXTREAM", else 1.
int32_t RankModeOfPlayMode(int32_t playMode);
// Slot of a character id (character x 2 + variant): variant x 10 + character.
int32_t RankSlotOfCharacter(int32_t characterId);
// With one side -1 the other's slot; with both present the duet slot 20.
int32_t RankSlotOfPair(int32_t characterId1, int32_t characterId2);

class Ranking {
public:
    Ranking();
    ~Ranking();
    Ranking(const Ranking&) = delete;
    Ranking& operator=(const Ranking&) = delete;

    // Fills the lists from the file, or with the default table when it is missing or
    // damaged (the file then stays as it is until the next save). Returns 0.
    int32_t LoadData(const char* path = kRankingPath);
    // Writes the lists; the old file is replaced only once the new one is whole. Returns 1.
    int32_t Save(const char* path = kRankingPath);

    // Enters a copy of the entry and returns the position of that copy (0..9), or 10 when
    // it did not stay in the list (or mode or slot are outside the tables).
    int32_t Insert(int32_t mode, int32_t slot, const RankEntry& entry);
    // The n-th entry of a list, for reading and editing in place; null when there is none.
    RankEntry* GetEntry(int32_t mode, int32_t slot, int32_t n);
    const RankEntry* GetEntry(int32_t mode, int32_t slot, int32_t n) const;
    int32_t GetCount(int32_t mode, int32_t slot) const;
    void ClearLists();

    void SetLastResult(int32_t slot, int32_t position, int32_t value, int32_t rankClass);
    int32_t GetLastSlot() const { return m_lastSlot; }
    int32_t GetLastPosition() const { return m_lastPosition; }

    StageRecordTable& GetStageRecords() { return m_stageRecords; }
    bool LoadStageFile(StageRecordBlock& block, const char* path = kStageRecordPath) {
        return LoadStageRecords(m_stageRecords, block, path);
    }
    bool SaveStageFile(const StageRecordBlock& block, const char* path = kStageRecordPath) {
        return SaveStageRecords(m_stageRecords, block, path);
    }
    // stage is the stage number 1..5 (stage code / 10).
    double UpdateStageRecord(int32_t mode, int32_t stage, int32_t slot,
                             const StageRecord::Values& values) {
        return m_stageRecords.Update(mode, stage - 1, slot, values);
    }

    // The registered object while one exists.
    static Ranking* Instance() { return s_instance; }

private:
    struct List {
        RankEntry entries[kRankListSize + 1]; // room for the one being entered
        int32_t count = 0;
    };
    void LoadDefaults();

    List m_lists[kRankLists];
    StageRecordTable m_stageRecords;
    int32_t m_lastPosition = 20;
    int32_t m_lastValue = 20;
    int32_t m_lastSlot = 0;
    int32_t m_lastClass = 15;

    static Ranking* s_instance;
};

// Writes the lists as text (a debug routine); nothing happens when the file cannot be made.
void DumpRanking(const Ranking& ranking, const char* path);

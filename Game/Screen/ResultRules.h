#pragma once
// The rules that turn a finished play into its result: the ranking entry and its keys, the
// class and title, the statistics rows and where the entry is filed.
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/Ranking.h"

#include <cstddef>
#include <cstdint>

// The position of a result that was not inserted (a continued play, stage practice, the
// attract demo), and of one that dropped out of its ten.
inline constexpr int32_t kRankNotInserted = 20;
inline constexpr int32_t kRankDroppedOut = kRankListSize;

inline constexpr int32_t kResultStages = 5;
inline constexpr int32_t kResultTitles = 11;

// A record holds a player when its factory index is set.
inline bool HoldsPlayer(const PlayRecord& r) {
    return r.factoryIndex != -1;
}
// 0: only player 1's record holds a player; 1: only player 2's; 2: both.
int32_t ResultPlayerMode(const PlayRecord records[2]);

// Rank character id (variant x 10 + character) of a character id 0..19; 0 for any other.
int32_t CharIdToRankSlot(int32_t characterId);
// The same for a record's character id; -1 (traced) outside 0..19.
int32_t GetCharIdGameToRank(const PlayRecord& record);

// Clears the counters and characters of an entry; the class and the names stay.
void ClearRankEntry(RankEntry& entry);
// Adds one player's record: sums of damage, continues and bombs, the largest of the x8
// counters and of the score, the stage code of its progress, its side's character.
void AddPlayerToRankEntry(RankEntry& entry, const PlayRecord& record);
// The stage code (11 .. 52, 61 all cleared) of a progress 2..21; -1 for any other.
int32_t StageCodeOfProgress(int32_t progress);

// Points of a stage grade 0..15; 0 for any other.
int32_t StageGradePoints(int32_t grade);
struct ResultClass {
    int32_t rankClass; // 0..15
    int32_t title;     // 0 none, 1..11
};
// The class from the main player's grades and the continues of both records; in
// director's mode (gameMode != 0) also the title. The play state gives the careful-stock
// flag and the side-by-side frames.
ResultClass ComputeClassAndTitle(const PlayRecord records[2], int32_t mainPlayer,
                                 const PlayState& play, int32_t gameMode);
// "SS" .. "F", "-SS" .. "-F"; a class outside 0..15 reads as the nearest.
const char* RankClassName(int32_t rankClass);

// "1-1" .. "5-2", "ALL" for a progress 2..21; empty for any other.
const char* ReachedStageText(int32_t progress);
// The score with the continue count (at most 9) as its last digit; a score of 0 is the
// digit alone.
void FormatResultScore(char* out, size_t size, uint32_t score, int32_t continues);
// The eight statistics values of the result screen, each at most 31 characters.
struct ResultValues {
    char text[8][32];
};
ResultValues BuildResultValues(const PlayRecord records[2], int32_t mainPlayer);

// Ranking difficulty of a play mode for the name entry: -1 for the attract demo (nothing
// is stored), else as the ranking files it.
int32_t NameEntryDifficulty(int32_t playMode);
// Files the entry: inserted unless somebody continued or the play is stage practice or
// the attract demo; the last result becomes (slot, position). Returns the position.
int32_t CommitResult(Ranking& ranking, int32_t playMode, int32_t slot, const RankEntry& entry,
                     bool continued);

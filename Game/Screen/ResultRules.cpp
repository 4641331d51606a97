/*
 * Turns the play records of the two sides into a ranking entry, a class with a title, and the
 * texts of the result. For the ranking, ClearRankEntry prepares an entry, AddPlayerToRankEntry
 * folds in one record per call, and CommitResult decides whether it is inserted.
 * ComputeClassAndTitle and BuildResultValues instead read both records at once. Nothing is kept
 * between calls. StageCodeOfProgress and ReachedStageText share one progress scale, 2 to 21, and
 * have to agree on it.
 */
#include "Game/Screen/ResultRules.h"

#include "Game/Core/GameMode.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kGradePoints[8] = {23, 17, 13, 10, 8, 6, 4, 3};
constexpr const char* kClassNames[kRankClasses] = {"SS",  "S",  "A",  "B",  "C",  "D",  "E",  "F",
                                                   "-SS", "-S", "-A", "-B", "-C", "-D", "-E", "-F"};
// By progress 2..21.
constexpr const char* kReachedStage[20] = {"1-1", "1-1", "1-2", "1-2", "2-1", "2-1", "2-2",
                                           "2-2", "3-1", "3-1", "3-2", "3-2", "4-1", "4-1",
                                           "4-2", "4-2", "5-1", "5-1", "5-2", "ALL"};
constexpr int32_t kAllCleared = 21;

int32_t BossX8Sum(const PlayRecord& r) {
    int32_t sum = 0;
    for (const auto& stage : r.bossX8Kills)
        for (int8_t k : stage)
            sum += k;
    return sum;
}

} // namespace

int32_t ResultPlayerMode(const PlayRecord records[2]) {
    // The result is 0 or 1 for the one side that holds a player and 2 for both; two empty records
    // give 1.
    if (!HoldsPlayer(records[0])) return 1;
    if (!HoldsPlayer(records[1])) return 0;
    return 2;
}

int32_t CharIdToRankSlot(int32_t characterId) {
    // A bad id falls back to slot 0 here, whereas GetCharIdGameToRank reports it and returns -1.
    if (characterId < 0 || characterId >= kRankCharacters) return 0;
    return RankSlotOfCharacter(characterId);
}

int32_t GetCharIdGameToRank(const PlayRecord& record) {
    if (record.characterId < 0 || record.characterId >= kRankCharacters) {
        DebugPrintf("GameResult::GetCharIdGameToRank() input error\n");
        return -1;
    }
    return RankSlotOfCharacter(record.characterId);
}

void ClearRankEntry(RankEntry& e) {
    // -1 marks a side without a character. The zeros matter because AddPlayerToRankEntry adds to
    // these fields or takes a maximum with them. The names and the class are not reset.
    e.rankChar1 = e.rankChar2 = -1;
    e.damageTimes = e.continues = e.x8Coins = e.reachedStage = 0;
    e.x8Actions = e.x8BossKills = e.bombsUsed = 0;
    e.score = 0;
}

int32_t StageCodeOfProgress(int32_t progress) {
    if (progress == kAllCleared) return 61;
    if (progress < 2 || progress > 20) return -1;
    // Two progress values share each half stage: progress 9 gives step 3, which becomes (1 + 1) *
    // 10 + 1 + 1 = 22, stage 2-2.
    const int32_t step = (progress - 2) / 2; // 0..9
    return (step / 2 + 1) * 10 + step % 2 + 1;
}

void AddPlayerToRankEntry(RankEntry& e, const PlayRecord& r) {
    // Damage, continues and bombs add up over both players, while coins, score and x8 figures keep
    // the higher value.
    e.damageTimes += r.damageTimes;
    e.continues += r.continues;
    e.bombsUsed += r.bombsUsed;
    e.x8Coins = std::max(e.x8Coins, r.x8Coins);
    // The stage comes from the last player added whose progress is valid; a code of -1 leaves the
    // earlier one in place.
    if (const int32_t stage = StageCodeOfProgress(r.reachedProgress); stage >= 0)
        e.reachedStage = stage;
    e.score = std::max(e.score, r.score);
    e.x8Actions = std::max(e.x8Actions, r.x8Actions + r.x8Coins);
    e.x8BossKills = std::max(e.x8BossKills, BossX8Sum(r));
    // The record's own index picks the side, so the order in which players are added does not swap
    // the characters.
    if (r.factoryIndex % 2 == 0)
        e.rankChar1 = GetCharIdGameToRank(r);
    else
        e.rankChar2 = GetCharIdGameToRank(r);
}

int32_t StageGradePoints(int32_t grade) {
    // Grades 8 to 15 earn the same as 0 to 7: grade 10 counts as 2, worth 13 points.
    return grade >= 0 && grade < 16 ? kGradePoints[grade % 8] : 0;
}

ResultClass ComputeClassAndTitle(const PlayRecord records[2], int32_t mainPlayer,
                                 const PlayState& play, int32_t gameMode) {
    const PlayRecord& main = records[mainPlayer & 1];
    const PlayRecord& a = records[0];
    const PlayRecord& b = records[1];
    int32_t points = 0;
    // The first -1 ends the list, and results behind it are not counted.
    for (int32_t s = 0; s < kResultStages && main.stageResults[s] != -1; ++s)
        points += StageGradePoints(main.stageResults[s]);
    const int32_t continues = a.continues + b.continues;
    constexpr int32_t kBands[7] = {10, 20, 30, 40, 60, 80, 100};
    int32_t rankClass = 0;
    // The first band above the points sets the class: 45 is below 60 at i = 4, giving class 3, or
    // 11 after a continue. From 100 points on no band matches and the class stays 0.
    for (int32_t i = 0; i < 7; ++i)
        if (points < kBands[i]) {
            rankClass = 7 - i;
            break;
        }
    if (continues != 0) rankClass += 8;

    int32_t title = 0;
    if (gameMode != kGameModeArcade) {
        const bool allClear = a.reachedProgress == kAllCleared || b.reachedProgress == kAllCleared;
        const bool two = HoldsPlayer(a) && HoldsPlayer(b);
        const int32_t gap = a.frameAtGameOver - b.frameAtGameOver;
        const bool rules[kResultTitles] = {
            continues > 7,
            allClear && a.bombsUsed + b.bombsUsed > 0 && play.carefulStock != 0,
            allClear && a.kills + b.kills < 41,
            a.familiarFlag == 0 && b.familiarFlag == 0,
            a.extends == 0 && b.extends == 0,
            allClear && a.quickBossFlag != 0 && b.quickBossFlag != 0,
            a.deathsSinceLevelUp >= 2 || b.deathsSinceLevelUp >= 2,
            main.bombsUsed < 3 && main.stockAtGameOver == 5,
            two && (gap < 0 ? -gap : gap) < 61,
            two && play.sideBySideFrames > 35999,
            a.characterChanges + b.characterChanges > 0,
        };
        // The titles of the rules in their order.
        constexpr int32_t kTitles[kResultTitles] = {7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
        // The first rule that holds wins, so more than 7 continues gives title 7 whatever else is
        // true. With no match the title stays 0, as it does in arcade mode.
        for (int32_t i = 0; i < kResultTitles; ++i)
            if (rules[i]) {
                title = kTitles[i];
                break;
            }
    }
    return {rankClass, title};
}

const char* RankClassName(int32_t rankClass) {
    return kClassNames[std::clamp(rankClass, 0, kRankClasses - 1)];
}

const char* ReachedStageText(int32_t progress) {
    return progress >= 2 && progress <= kAllCleared ? kReachedStage[progress - 2] : "";
}

void FormatResultScore(char* out, size_t size, uint32_t score, int32_t continues) {
    // The continues become the last digit of the number, hence the cap at 9: score 12345 with 2
    // continues reads 123452. A score of 0 prints that digit alone, without a leading 0.
    const int32_t c = std::min(continues, 9);
    if (score == 0)
        std::snprintf(out, size, "%d", c);
    else
        std::snprintf(out, size, "%u%d", score, c);
}

ResultValues BuildResultValues(const PlayRecord records[2], int32_t mainPlayer) {
    const PlayRecord& main = records[mainPlayer & 1];
    // These three are totals over the sides that hold a player. Coins, x8 figures and score come
    // from the main player, and the stage from whichever side got further.
    int32_t damage = 0, continues = 0, bombs = 0;
    for (int32_t s = 0; s < 2; ++s)
        if (HoldsPlayer(records[s])) {
            damage += records[s].damageTimes;
            continues += records[s].continues;
            bombs += records[s].bombsUsed;
        }
    ResultValues v{};
    std::snprintf(v.text[0], 32, "%d", damage);
    std::snprintf(v.text[1], 32, "%d", continues);
    std::snprintf(v.text[2], 32, "%d", main.coins);
    std::snprintf(
        v.text[3], 32, "%s",
        ReachedStageText(std::max(records[0].reachedProgress, records[1].reachedProgress)));
    std::snprintf(v.text[4], 32, "%d", main.x8Actions + main.x8Coins);
    std::snprintf(v.text[5], 32, "%d", BossX8Sum(main));
    std::snprintf(v.text[6], 32, "%d", bombs);
    FormatResultScore(v.text[7], 32, main.score, continues);
    return v;
}

int32_t NameEntryDifficulty(int32_t playMode) {
    return playMode == kPlayModeDemo ? -1 : RankModeOfPlayMode(playMode);
}

int32_t CommitResult(Ranking& ranking, int32_t playMode, int32_t slot, const RankEntry& entry,
                     bool continued) {
    // The attract demo is never ranked either: it would leave a nameless entry behind.
    int32_t position = kRankNotInserted;
    if (!continued && playMode != kPlayModePractice && playMode != kPlayModeDemo)
        position = ranking.Insert(RankModeOfPlayMode(playMode), slot, entry);
    // The last result is set even when nothing was inserted; its position is then
    // kRankNotInserted.
    ranking.SetLastResult(slot, position, position, entry.classIndex);
    return position;
}

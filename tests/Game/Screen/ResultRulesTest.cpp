/*
 * Checks the rules that turn the two sides' play records into a result: class and title, the
 * ranking entry, the statistics rows and the insertion into the ranking. Records are built by
 * hand, with factory index -1 standing for a side that did not play. Each group of cases starts
 * from a plain record and changes the fields a rule reads, so the expected number points at that
 * rule. The commit cases work on rankings in memory that start out empty, without loading the
 * default table.
 */
#include "Game/Screen/ResultRules.h"

#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

// The two ids are set after Reset, so they hold whatever Reset writes to them.
PlayRecord Record(int32_t factoryIndex, int32_t characterId) {
    PlayRecord r;
    r.Reset(3);
    r.factoryIndex = factoryIndex;
    r.characterId = characterId;
    return r;
}

// Grades (-1 missing) of the main player; points 23, 17, 13, 10, 8, 6, 4, 3 per grade.
ResultClass ClassOf(std::initializer_list<int32_t> grades, int32_t continues = 0,
                    int32_t gameMode = 0) {
    PlayRecord records[2] = {Record(0, 0), Record(-1, -1)};
    int32_t s = 0;
    // Stages not listed keep what Reset gave them, and the sums below rely on that being a missing
    // grade: {3} alone must come to 10.
    for (int32_t g : grades)
        records[0].stageResults[s++] = g;
    records[0].continues = continues;
    PlayState play{};
    return ComputeClassAndTitle(records, 0, play, gameMode);
}

} // namespace

// A class from 0 to 7 comes from the sum, and continues add 8 to it: 4 x 23 + 8 = 100 is class 0,
// or 8 after a continue.
TEST(ResultClass, BandsAndContinues) {
    // Sums of the grades up to the first missing one.
    EXPECT_EQ(ClassOf({0, 0, 0, 0, 4}).rankClass, 0);    // 100: SS
    EXPECT_EQ(ClassOf({0, 0, 0, 0, 5}).rankClass, 1);    // 98: S
    EXPECT_EQ(ClassOf({0, 0, 0, 1, 2}).rankClass, 1);    // 99: S
    EXPECT_EQ(ClassOf({5, 7}).rankClass, 7);             // 9: F
    EXPECT_EQ(ClassOf({3}).rankClass, 6);                // 10: E
    EXPECT_EQ(ClassOf({0, 0, 0, 0, 4}, 1).rankClass, 8); // -SS
    EXPECT_EQ(ClassOf({0, 0, 0, 1, 2}, 1).rankClass, 9); // -S
    EXPECT_EQ(ClassOf({5, 7}, 1).rankClass, 15);         // -F
    // Grades 8 to 15 earn what grades 0 to 7 do, so this is again 4 x 23 + 8 = 100.
    EXPECT_EQ(ClassOf({8, 8, 8, 8, 12}, 1).rankClass, 8) << "continued grades score alike";
    EXPECT_EQ(ClassOf({0, -1, 0, 0, 0}).rankClass, 5) << "only stage 1 counts: 23 is D";
    EXPECT_STREQ(RankClassName(0), "SS");
    EXPECT_STREQ(RankClassName(9), "-S");
    EXPECT_STREQ(RankClassName(15), "-F");
    // A class past the table takes the last name instead of reading beyond it.
    EXPECT_STREQ(RankClassName(40), "-F");
}

TEST(ResultClass, TitleRulesInTheirOrder) {
    PlayState play{};
    PlayRecord base[2] = {Record(0, 0), Record(-1, -1)};
    // A plain play that breaks every rule: a familiar used, an extend, no 2+ deaths...
    base[0].familiarFlag = 1;
    base[0].extends = 1;
    base[0].stockAtGameOver = 2;
    base[0].deathsSinceLevelUp = 0;
    EXPECT_EQ(ComputeClassAndTitle(base, 0, play, 1).title, 0);
    EXPECT_EQ(ComputeClassAndTitle(base, 0, play, 0).title, 0);

    // Every case works on fresh copies of the base records and play state, so a change cannot leak
    // into the next one. The title is always asked for player 1 as the main player.
    auto with = [&](auto change, int32_t gameMode = 1) {
        PlayRecord r[2] = {base[0], base[1]};
        PlayState p = play;
        change(r, p);
        return ComputeClassAndTitle(r, 0, p, gameMode).title;
    };
    // The limit lies between these two lines: eight continues earn the title, seven leave the play
    // without one.
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].continues = 8; }), 7);
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].continues = 7; }), 0);
    // More than seven continues wins over an all-clear rule that holds too.
    EXPECT_EQ(with([](PlayRecord* r, PlayState& p) {
                  r[0].continues = 9;
                  r[0].reachedProgress = 21;
                  r[0].bombsUsed = 1;
                  p.carefulStock = 1;
              }),
              7);
    EXPECT_EQ(with([](PlayRecord* r, PlayState& p) {
                  r[0].reachedProgress = 21;
                  r[0].bombsUsed = 1;
                  r[0].kills = 50;
                  p.carefulStock = 1;
              }),
              1);
    // Unlike the case before, no bomb is set and carefulStock stays 0, so this all-clear gets
    // title 2 instead of 1.
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) {
                  r[0].reachedProgress = 21;
                  r[0].kills = 40;
              }),
              2);
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].familiarFlag = 0; }), 3);
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].extends = 0; }), 4);
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].deathsSinceLevelUp = 2; }), 6);
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].stockAtGameOver = 5; }), 8);
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].characterChanges = 1; }), 11);
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) { r[0].characterChanges = 1; }, 0), 0)
        << "arcade mode gives no title";
    // Two players: close last lives, then a long side-by-side play.
    EXPECT_EQ(with([](PlayRecord* r, PlayState&) {
                  // Player 2 starts as a copy of player 1, so neither side brings in a
                  // single-player title; the odd factory index makes it the second side. A gap of
                  // exactly 60 frames still counts as close.
                  r[1] = r[0];
                  r[1].factoryIndex = 1;
                  r[0].frameAtGameOver = 1000;
                  r[1].frameAtGameOver = 1060;
              }),
              9);
    EXPECT_EQ(with([](PlayRecord* r, PlayState& p) {
                  r[1] = r[0];
                  r[1].factoryIndex = 1;
                  r[1].frameAtGameOver = 61;
                  p.sideBySideFrames = 36000;
              }),
              10);
}

TEST(ResultEntry, KeysAndTheEntryOfTwoPlayers) {
    // An even id maps to half of it, an odd id to half rounded down plus 10: 4 gives 2, 5 gives
    // 12, 19 gives 19. Ids outside 0 to 19 fall back to slot 0.
    for (auto [id, slot] : {std::pair{0, 0}, {4, 2}, {5, 12}, {19, 19}, {20, 0}, {-1, 0}})
        EXPECT_EQ(CharIdToRankSlot(id), slot) << id;
    PlayRecord bad = Record(0, 25);
    // Here an id out of range is reported as -1, where CharIdToRankSlot would give slot 0.
    EXPECT_EQ(GetCharIdGameToRank(bad), -1);

    PlayRecord records[2] = {Record(4, 4), Record(7, 7)};
    records[0].score = 500;
    records[1].score = 700;
    records[0].damageTimes = 2;
    records[1].damageTimes = 3;
    records[0].bombsUsed = 1;
    records[1].bombsUsed = 4;
    records[0].x8Actions = 9;
    records[0].x8Coins = 1;
    records[1].x8Coins = 4;
    records[0].bossX8Kills[0][1] = 1;
    records[0].bossX8Kills[1][0] = 1;
    records[0].reachedProgress = 21;
    records[1].reachedProgress = 5;
    RankEntry e{};
    // Has to come before the players are added: a side that nobody fills must read -1, since 0 is
    // a real character.
    ClearRankEntry(e);
    AddPlayerToRankEntry(e, records[0]);
    AddPlayerToRankEntry(e, records[1]);
    // Scores are not added up: 500 and 700 leave 700. Damage and bombs are, as 2 + 3 and 1 + 4.
    EXPECT_EQ(e.score, 700u);
    EXPECT_EQ(e.damageTimes, 5);
    EXPECT_EQ(e.bombsUsed, 5);
    EXPECT_EQ(e.x8Coins, 4);
    // Coins count as actions here: player 1 has 9 + 1 = 10 and player 2 only 4, and the later,
    // smaller figure does not replace the larger.
    EXPECT_EQ(e.x8Actions, 10);
    EXPECT_EQ(e.x8BossKills, 2);
    EXPECT_EQ(e.reachedStage, 12) << "the record added last sets the stage";
    EXPECT_EQ(e.rankChar1, 2);
    EXPECT_EQ(e.rankChar2, 13);
    EXPECT_TRUE(e.IsDuet());
    EXPECT_EQ(ResultPlayerMode(records), 2);

    // Player 2 alone: the second side's character, player mode 1.
    PlayRecord alone[2] = {Record(-1, -1), Record(1, 0)};
    RankEntry f{};
    ClearRankEntry(f);
    AddPlayerToRankEntry(f, alone[1]);
    EXPECT_EQ(f.rankChar1, -1);
    EXPECT_EQ(f.rankChar2, 0);
    EXPECT_EQ(ResultPlayerMode(alone), 1);

    // Two progress steps share a code and four make a stage, starting at 2: 6 is 21, 19 is 51, 20
    // is 52. Progress 21 leaves this pattern for 61, the all-clear, and values outside 2 to 21
    // give -1.
    for (auto [progress, code] : {std::pair{2, 11},
                                  {3, 11},
                                  {4, 12},
                                  {6, 21},
                                  {19, 51},
                                  {20, 52},
                                  {21, 61},
                                  {1, -1},
                                  {22, -1}})
        EXPECT_EQ(StageCodeOfProgress(progress), code) << progress;
}

TEST(ResultEntry, StatisticsRows) {
    PlayRecord records[2] = {Record(0, 0), Record(1, 2)};
    records[0].score = 1234;
    records[0].continues = 1;
    records[1].continues = 1;
    records[0].damageTimes = 3;
    records[1].damageTimes = 4;
    records[0].coins = 55;
    records[1].coins = 66;
    // Player 2 got further than the main player, and row 3 shows that progress: 20 reads as 5-2.
    records[1].reachedProgress = 20;
    records[0].reachedProgress = 4;
    records[0].x8Actions = 2;
    records[0].x8Coins = 3;
    records[0].bossX8Kills[4][1] = 1;
    const ResultValues v = BuildResultValues(records, 0);
    EXPECT_STREQ(v.text[0], "7");
    EXPECT_STREQ(v.text[1], "2");
    EXPECT_STREQ(v.text[2], "55") << "the main player's coins";
    EXPECT_STREQ(v.text[3], "5-2");
    EXPECT_STREQ(v.text[4], "5");
    EXPECT_STREQ(v.text[5], "1");
    // The score is followed by the continues of both sides as one more digit: 1234 and 1 + 1 make
    // 12342.
    EXPECT_STREQ(v.text[7], "12342");
    char text[32];
    // A score of 0 is not printed, so only the continue digit remains. Fifteen continues are held
    // at 9 to stay one digit, hence 79 for a score of 7.
    FormatResultScore(text, sizeof text, 0, 2);
    EXPECT_STREQ(text, "2");
    FormatResultScore(text, sizeof text, 7, 15);
    EXPECT_STREQ(text, "79");
    EXPECT_STREQ(ReachedStageText(21), "ALL");
    EXPECT_STREQ(ReachedStageText(2), "1-1");
    EXPECT_STREQ(ReachedStageText(1), "");
}

TEST(ResultCommit, WhatIsInsertedAndTheLastResult) {
    Ranking ranking;
    RankEntry e{};
    ClearRankEntry(e);
    e.rankChar1 = 3;
    e.score = 99999999;
    e.classIndex = 4;
    // The return value is the place in the list, so 0 means the top. Normal mode files under
    // difficulty 1.
    EXPECT_EQ(CommitResult(ranking, kPlayModeNormal, 3, e, false), 0);
    EXPECT_EQ(ranking.GetCount(1, 3), 1);
    EXPECT_EQ(ranking.GetLastSlot(), 3);
    EXPECT_EQ(ranking.GetLastPosition(), 0);
    EXPECT_EQ(ranking.GetEntry(1, 3, 0)->classIndex, 4);

    for (auto [mode, continued] :
         {std::pair{kPlayModeEasy, true}, {kPlayModePractice, false}, {kPlayModeDemo, false}}) {
        // A continued play, practice and the demo are each turned away, yet the slot is still
        // recorded as the last result. The loop over all three difficulties makes sure the entry
        // did not land in another list.
        EXPECT_EQ(CommitResult(ranking, mode, 5, e, continued), kRankNotInserted) << mode;
        EXPECT_EQ(ranking.GetLastSlot(), 5);
        for (int32_t d = 0; d < 3; ++d)
            EXPECT_EQ(ranking.GetCount(d, 5), 0) << mode;
    }
    EXPECT_EQ(CommitResult(ranking, kPlayModeExtra2, 20, e, false), 0);
    EXPECT_EQ(ranking.GetCount(2, 20), 1);
    EXPECT_EQ(CommitResult(ranking, kPlayModeEasy, 1, e, false), 0);
    EXPECT_EQ(ranking.GetCount(0, 1), 1);

    // A full list whose last entry ties the new one: it drops out.
    Ranking full;
    // Fills the ten places from 1000 down to 100. The unsigned counter ends at 0, so it never
    // wraps.
    for (uint32_t s = 10; s >= 1; --s) {
        RankEntry x = e;
        x.score = s * 100;
        full.Insert(1, 0, x);
    }
    RankEntry tie = e;
    tie.score = 100;
    // On equal scores the older entry keeps its place, which puts the new one eleventh, past the
    // end of the list.
    EXPECT_EQ(CommitResult(full, kPlayModeNormal, 0, tie, false), kRankDroppedOut);
    EXPECT_EQ(full.GetLastPosition(), kRankDroppedOut);
    // The demo has no difficulty to name an entry under, so it gives -1, which is not a valid list
    // index.
    EXPECT_EQ(NameEntryDifficulty(kPlayModeDemo), -1);
    EXPECT_EQ(NameEntryDifficulty(kPlayModeEasy), 0);
    EXPECT_EQ(NameEntryDifficulty(kPlayModeExtra3), 2);
}

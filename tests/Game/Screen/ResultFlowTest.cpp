// The road after a play on the headless Game: the game result files the play, the name
// entry writes the typed name into the new entry, the ranking file is saved and the
// ranking browser opens on the entry; continued plays and stage practice take their own
// ways.
#include "Game/Core/SoundEffects.h"
#include "tests/Game/Screen/GameResultProbe.h"
#include "tests/Game/Screen/HighScoreProbe.h"
#include "tests/Game/Screen/NameEntryProbe.h"
#include "tests/Game/Screen/RankCharPanelProbe.h"
#include "tests/Game/Screen/RankRowProbe.h"
#include "tests/Game/Screen/ResultFixture.h"
#include "tests/Game/Toolkit/TextLabelProbe.h"

#include <gtest/gtest.h>

#include <filesystem>

using screentest::kBomb;
using screentest::kLeft;
using screentest::kRight;
using screentest::kShot;

namespace {

class ResultFlow : public screentest::ResultOn<screentest::ScreenFixture> {
protected:
    // Through the reveal and the hold to the name entry (or the fade of a continued play).
    void SkipToNames(int32_t pad = 0) {
        ASSERT_TRUE(RunUntil(
            [&] { return GameResultProbe(*Result()).GetScreenState() == GameResult::kReveal; },
            10));
        Tap(pad, kShot);
        ASSERT_NE(Result(), nullptr);
        ASSERT_EQ(GameResultProbe(*Result()).GetScreenState(), GameResult::kHold);
        EXPECT_FLOAT_EQ(GameResultProbe(*Result()).GetRowOpacity(9), 1.0f)
            << "every row shown at once";
        Tap(pad, kShot);
    }
    bool RanFile() const { return std::filesystem::exists(dir.Path() + "/Data/k3rnk.dat"); }
};

} // namespace

TEST_F(ResultFlow, ANamedPlayIsSavedAndTheBrowserOpensOnIt) {
    Played(0, 0, 1, 99999999); // character 0, variant 1: slot 10
    StartResult();
    GameResult* result = Result();
    EXPECT_EQ(GameResultProbe(*result).GetPlayerMode(), 0);
    EXPECT_EQ(GameResultProbe(*result).GetClass().rankClass, 3) << "23 + 17 points: B";
    EXPECT_EQ(GetRanking()->GetLastSlot(), 10);
    EXPECT_EQ(GetRanking()->GetLastPosition(), 0);
    EXPECT_EQ(game->GetPlayer1(), nullptr);
    SkipToNames();
    ASSERT_TRUE(
        RunUntil([&] { return Names() && NameEntryProbe(*Names()).GetScreenState() == 1; }, 120));
    EXPECT_EQ(GameResultProbe(*Result()).GetScreenState(), GameResult::kWaitName);

    // "A", "B", "B", "A" locks the cursor on ">"; the end is then a press away.
    NameEntry* names = Names();
    Tap(0, kShot);
    Tap(0, kRight);
    Tap(0, kShot);
    Tap(0, kShot);
    Tap(0, kLeft);
    Tap(0, kShot);
    EXPECT_STREQ(NameEntryProbe(*names).GetName(0).text, "ABBA");
    EXPECT_TRUE(NameEntryProbe(*names).GetCursor(0).locked);
    EXPECT_EQ(GetGridChar(NameEntryProbe(*names).GetCursor(0)), '>');
    EXPECT_FALSE(RanFile());
    Tap(0, kShot);
    ASSERT_TRUE(RunUntil([&] { return Browser() != nullptr; }, 60));
    EXPECT_TRUE(RanFile());
    EXPECT_STREQ(GetRanking()->GetEntry(1, 10, 0)->name1, "ABBA");
    Ranking saved;
    saved.LoadData();
    EXPECT_STREQ(saved.GetEntry(1, 10, 0)->name1, "ABBA");
    EXPECT_EQ(saved.GetEntry(1, 10, 0)->classIndex, 3);
    EXPECT_EQ(saved.GetEntry(1, 10, 0)->score, 99999999u);

    // The browser: slot 10 is page 11, the new top row pulses, the table comes in bottom
    // first and the screen leaves for the logo 540 + 120 + 30 frames after it began.
    HighScore* browser = Browser();
    ASSERT_TRUE(RunUntil(
        [&] { return HighScoreProbe(*browser).GetScreenState() == HighScore::kShowing; }, 10));
    const int32_t shown = Now();
    EXPECT_EQ(HighScoreProbe(*browser).GetPage(), 11);
    EXPECT_EQ(HighScoreProbe(*browser).GetDifficultyIndex(), 1);
    EXPECT_TRUE(RankRowProbe(HighScoreProbe(*browser).GetRow(0)).IsHighlighted());
    EXPECT_FALSE(RankRowProbe(HighScoreProbe(*browser).GetRow(1)).IsHighlighted());
    DrawFrames(5);
    EXPECT_TRUE(HighScoreProbe(*browser).GetRow(9).IsVisible());
    EXPECT_FALSE(HighScoreProbe(*browser).GetRow(8).IsVisible());
    EXPECT_TRUE(RunUntil([&] { return Requests().back() == "3/4"; }, 800));
    EXPECT_NEAR(Now() - shown, 540 + 120 + 30, 4);
}

TEST_F(ResultFlow, AContinuedPlayIsNeitherRankedNorNamed) {
    Played(0, 2, 0, 99999999).continues = 1;
    StartResult();
    EXPECT_TRUE(GameResultProbe(*Result()).Continued());
    EXPECT_EQ(GameResultProbe(*Result()).GetClass().rankClass, 11);
    EXPECT_EQ(GetRanking()->GetLastPosition(), 20);
    EXPECT_EQ(GetRanking()->GetEntry(1, 2, 0)->score < 99999999u, true);
    SkipToNames();
    ASSERT_TRUE(RunUntil([&] { return Browser() != nullptr; }, 60));
    EXPECT_FALSE(RanFile()) << "nothing to save";
    EXPECT_TRUE(Requests().back() == "13/0");
}

TEST_F(ResultFlow, PracticeNamesButStoresNothingAndSavesTheTableUnchanged) {
    game->GetPlayState()->playMode = kPlayModePractice;
    game->GetPlayState()->lastRemovedSide = 1; // as player 2's game over left it
    Played(1, 1, 0, 99999999);                 // player 2 alone
    StartResult();
    EXPECT_EQ(GameResultProbe(*Result()).GetPlayerMode(), 1);
    EXPECT_EQ(GameResultProbe(*Result()).GetMainPlayer(), 1);
    EXPECT_EQ(GetRanking()->GetLastSlot(), 1);
    EXPECT_EQ(GetRanking()->GetLastPosition(), 20);
    SkipToNames(1);
    ASSERT_TRUE(
        RunUntil([&] { return Names() && NameEntryProbe(*Names()).GetScreenState() == 1; }, 120));
    EXPECT_EQ(TextLabelProbe(NameEntryProbe(*Names()).GetRankText()).GetText().size(), 5u)
        << "--/--";
    Tap(1, kBomb); // at length 0: the delete sound, nothing else
    EXPECT_EQ(screentest::Log().se.back(), kSeCancel);
    for (int32_t i = 0; i < 8; ++i)
        Tap(1, kLeft);
    EXPECT_EQ(GetGridChar(NameEntryProbe(*Names()).GetCursor(1)), 'A') << "player 2 starts on I";
    Tap(1, screentest::kUp);
    Tap(1, kLeft);
    Tap(1, kShot);
    ASSERT_TRUE(RunUntil([&] { return Browser() != nullptr; }, 60));
    EXPECT_TRUE(RanFile());
    Ranking saved;
    saved.LoadData();
    for (int32_t d = 0; d < 3; ++d)
        EXPECT_NE(saved.GetEntry(d, 1, 0)->score, 99999999u);
}

TEST_F(ResultFlow, TwoPlayersTypeAtOnceAndRefusedNamesBecomeQuestionMarks) {
    Played(0, 0, 0, 99999999);
    Played(1, 2, 1, 500);
    StartResult();
    EXPECT_EQ(GameResultProbe(*Result()).GetPlayerMode(), 2);
    EXPECT_EQ(GetRanking()->GetLastSlot(), 20);
    EXPECT_TRUE(GameResultProbe(*Result()).GetEntry().IsDuet());
    SkipToNames();
    ASSERT_TRUE(
        RunUntil([&] { return Names() && NameEntryProbe(*Names()).GetScreenState() == 1; }, 120));
    // Player 1 ends at once (four blanks, refused); player 2 holds right from "I" round to
    // "B" (a step on the press, then every fourth frame), types it and ends.
    Tap(0, screentest::kUp);
    Tap(0, kLeft);
    Tap(0, kShot);
    EXPECT_TRUE(NameEntryProbe(*Names()).IsDone(0));
    Hold(1, kRight, true);
    ASSERT_TRUE(RunUntil([&] { return NameEntryProbe(*Names()).GetCursor(1).column == 1; }, 10));
    Hold(1, kRight, false);
    DrawFrame();
    Tap(1, kShot);
    EXPECT_STREQ(NameEntryProbe(*Names()).GetName(1).text, "B   ");
    EXPECT_EQ(NameEntryProbe(*Names()).GetScreenState(), 1) << "waiting for player 2";
    Tap(1, screentest::kUp);
    for (int32_t i = 0; i < 2; ++i)
        Tap(1, kLeft);
    Tap(1, kShot);
    ASSERT_TRUE(RunUntil([&] { return Browser() != nullptr; }, 60));
    const RankEntry* e = GetRanking()->GetEntry(1, 20, 0);
    EXPECT_STREQ(e->name1, "????");
    EXPECT_STREQ(e->name2, "B   ");
}

TEST_F(ResultFlow, TheBrowserSpeedsUpPagesAndLeavesWithStart) {
    // After the attract demo: nothing to highlight, the two-player table, difficulty 1.
    game->GetPlayState()->playMode = kPlayModeDemo;
    GetRanking()->SetLastResult(20, 20, 20, 0);
    game->PostRequest(kRequestHighScore, 0, 0, 0, 0);
    ASSERT_TRUE(RunUntil(
        [&] { return Browser() && HighScoreProbe(*Browser()).GetScreenState() == 1; }, 60));
    HighScore* browser = Browser();
    EXPECT_EQ(HighScoreProbe(*browser).GetPage(), 20);
    EXPECT_EQ(HighScoreProbe(*browser).GetDifficultyIndex(), 1);
    EXPECT_EQ(RankCharPanelProbe(HighScoreProbe(*browser).GetCharacterCaption()).GetCaption(),
              kRankDuetCaption);
    for (int32_t r = 0; r < 10; ++r)
        EXPECT_FALSE(RankRowProbe(HighScoreProbe(*browser).GetRow(r)).IsHighlighted()) << r;

    // SHOT held on pad 1: four steps a frame, the table is in after about a quarter.
    Hold(1, kShot, true);
    EXPECT_TRUE(RunUntil([&] { return HighScoreProbe(*browser).IsPageComplete(); }, 80));
    Hold(1, kShot, false);

    // Down from the last page wraps to the first; the full table leaves first.
    Tap(0, screentest::kDown);
    EXPECT_EQ(HighScoreProbe(*browser).GetPage(), 0);
    EXPECT_EQ(HighScoreProbe(*browser).GetScreenState(), HighScore::kRowsLeaving);
    ASSERT_TRUE(RunUntil(
        [&] { return HighScoreProbe(*browser).GetScreenState() == HighScore::kShowing; }, 80));
    EXPECT_FALSE(HighScoreProbe(*browser).IsPageComplete());
    EXPECT_EQ(RankCharPanelProbe(HighScoreProbe(*browser).GetCharacterCaption()).GetCaption(), 0)
        << "character 1";
    // Left from difficulty 1 before the table is in: refilled at once.
    Tap(0, kLeft);
    EXPECT_EQ(HighScoreProbe(*browser).GetDifficultyIndex(), 0);
    EXPECT_EQ(HighScoreProbe(*browser).GetScreenState(), HighScore::kShowing);
    EXPECT_EQ(RankCharPanelProbe(HighScoreProbe(*browser).GetDifficultyCaption()).GetCaption(), 12);

    Tap(1, screentest::kStartWord);
    EXPECT_EQ(game->GetPlayState()->leftWithStart, 1);
    EXPECT_EQ(HighScoreProbe(*browser).GetScreenState(), HighScore::kLeavingByStart);
    EXPECT_TRUE(RunUntil([&] { return Requests().back() == "4/0"; }, 40));
}

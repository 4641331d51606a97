/*
 * Checks the ranking screen's text and page helpers, then a row's contents and its movement. Rows
 * are filled by FormatRankRow from hand-made entries, and their labels, portraits and position are
 * read through probes. The movement test formats its rows, makes them visible and steps them with
 * Update, from entering through shown to leaving. One of its two rows is highlighted and the other
 * is not, so the pulse and the slide can be followed separately.
 */
#include "Game/Screen/RankRow.h"
#include "Game/Screen/HighScore.h"
#include "Game/Screen/RankCharPanel.h"
#include "tests/Game/Screen/RankRowProbe.h"
#include "tests/Game/Toolkit/TextLabelProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Text(const TextLabel& l) {
    return std::string(TextLabelProbe(l).GetText().begin(), TextLabelProbe(l).GetText().end());
}

// A character of -1 stands for a side without a player. The fields not set here stay zero, and the
// five bytes copied into each name are four characters, padding spaces included, and the
// terminator.
RankEntry Entry(int32_t char1, int32_t char2) {
    RankEntry e{};
    e.score = 42;
    e.reachedStage = 61;
    e.classIndex = 9;
    e.x8Actions = 77;
    e.rankChar1 = char1;
    e.rankChar2 = char2;
    std::memcpy(e.name1, "AB  ", 5);
    std::memcpy(e.name2, "CD  ", 5);
    return e;
}

} // namespace

TEST(RankTexts, ScoreStageAndPages) {
    char text[32];
    // The shown score has one more zero behind the value and is padded to 11 digits: 42 becomes
    // 420, then 00000000420.
    RankScoreText(text, sizeof text, 42);
    EXPECT_STREQ(text, "00000000420");
    // The tens digit is the stage and the units digit its part, so 52 shows as 5-2; 61 shows as
    // ALL instead of 6-1.
    for (auto [stage, shown] :
         {std::pair{11, "STAGE:1-1"}, {12, "STAGE:1-2"}, {52, "STAGE:5-2"}, {61, "STAGE:ALL"}}) {
        RankStageText(text, sizeof text, stage);
        EXPECT_STREQ(text, shown);
    }
    // With the flag false, a step passes over pages 12 and 13 in both directions; with it true, 11
    // leads to 12. The ends wrap between 0 and 20.
    EXPECT_EQ(NextRankPage(11, 1, false), 14);
    EXPECT_EQ(NextRankPage(14, -1, false), 11);
    EXPECT_EQ(NextRankPage(11, 1, true), 12);
    EXPECT_EQ(NextRankPage(0, -1, false), 20);
    EXPECT_EQ(NextRankPage(20, 1, false), 0);
    EXPECT_EQ(DisplaySlotOrder[12], 9);
    EXPECT_EQ(DisplaySlotOrder[13], 19);
    // Captions: slot of character c (either variant) and the two-player table.
    EXPECT_EQ(RankSlotCaption(0), 5);
    // Slot 14 is the other variant of character 4, and captions start at 5 for character 0, hence
    // 5 + 4 = 9.
    EXPECT_EQ(RankSlotCaption(14), 9);
    EXPECT_EQ(RankSlotCaption(20), kRankDuetCaption);
    EXPECT_EQ(RankDifficultyCaption(0), 12);
    EXPECT_EQ(RankDifficultyCaption(2), 11);
}

TEST(RankRowTest, LabelsPortraitsAndDuets) {
    RankRow row;
    const RankEntry one = Entry(12, -1);
    // Rows count from 0, so row 9 is shown as rank 10.
    row.FormatRankRow(9, &one, false);
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kRank)), "10");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kSuffix)), "TH");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kScore)), "00000000420");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kStage)), "STAGE:ALL");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kClass)), "CLASS:-S");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kAnd)), "");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kX8Count)), "77");
    EXPECT_FALSE(RankRowProbe(row).IsDuet());
    EXPECT_EQ(RankRowProbe(row).GetPortraitIndex(0), 2)
        << "variant 1 of character 2 on the first side";
    EXPECT_EQ(RankRowProbe(row).GetPortraitIndex(1), -1);

    // The same row is formatted again, so the checks also show that nothing of the first side's
    // portrait is kept. Character 3 on the second side gives index 3 + 10 = 13.
    const RankEntry second = Entry(-1, 3);
    row.FormatRankRow(1, &second, false);
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kSuffix)), "ND");
    EXPECT_EQ(RankRowProbe(row).GetPortraitIndex(0), -1);
    EXPECT_EQ(RankRowProbe(row).GetPortraitIndex(1), 13)
        << "player 2 alone: the second-side portrait";
    EXPECT_EQ(RankRowProbe(row).GetSprite(RankRow::kPortrait1), nullptr);
    EXPECT_NE(RankRowProbe(row).GetSprite(RankRow::kPortrait2), nullptr);

    const RankEntry duet = Entry(0, 15);
    row.FormatRankRow(0, &duet, false);
    EXPECT_TRUE(RankRowProbe(row).IsDuet());
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kAnd)), "&");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kName2)), "CD  ");
    EXPECT_EQ(Text(RankRowProbe(row).GetLabel(RankRow::kSuffix)), "ST");

    // Characters outside the portrait table show none.
    RankEntry odd = Entry(-1, -1);
    row.FormatRankRow(3, &odd, false);
    EXPECT_EQ(RankRowProbe(row).GetSprite(RankRow::kPortrait1), nullptr);
    EXPECT_EQ(RankRowProbe(row).GetSprite(RankRow::kPortrait2), nullptr);
}

TEST(RankRowTest, EntersFromItsSidePulsesAndLeaves) {
    const RankEntry e = Entry(0, -1);
    RankRow even, odd;
    even.FormatRankRow(0, &e, true);
    odd.FormatRankRow(1, &e, false);
    even.SetVisible(true);
    odd.SetVisible(true);
    even.Update(1);
    odd.Update(1);
    // Even rows come in from the left and odd rows from the right, while the height is already
    // final: 84 below the top edge at -320, plus 52 for each row.
    EXPECT_LT(RankRowProbe(even).GetX(), -400.0f);
    EXPECT_GT(RankRowProbe(odd).GetX(), 400.0f);
    EXPECT_FLOAT_EQ(RankRowProbe(even).GetY(), -320.0f + 84.0f);
    EXPECT_FLOAT_EQ(RankRowProbe(odd).GetY(), -320.0f + 84.0f + 52.0f);
    // Four times the step: past 30 after nine frames.
    for (int32_t i = 0; i < 8; ++i)
        odd.Update(4);
    // Entering advances by the step: one update of 1 and eight of 4 make 33.
    EXPECT_EQ(odd.GetPhase(), RankRow::kShown);
    EXPECT_FLOAT_EQ(RankRowProbe(odd).GetX(), -1.0f);
    EXPECT_FLOAT_EQ(RankRowProbe(odd).GetOpacity(), 1.0f);

    // The highlighted background runs 0.75 .. 1.0 of its colour over 12 frames.
    const HgaSprite* bg = RankRowProbe(even).GetSprite(RankRow::kBackground);
    ASSERT_NE(bg, nullptr);
    // The even row has had a single update, so its pulse is at frame 1 of 0 to 11. Ten more reach
    // frame 11 and full colour; the next wraps to frame 0 and 0.75.
    const float base = bg->colour.y; // row 0: green 1.0 before the first pulse step
    EXPECT_NEAR(base, 0.75f + 0.25f / 11.0f, 1e-5f);
    for (int32_t i = 0; i < 10; ++i)
        even.Update(1);
    EXPECT_NEAR(bg->colour.y, 1.0f, 1e-5f) << "frame 11 of the pulse";
    even.Update(1);
    EXPECT_NEAR(bg->colour.y, 0.75f, 1e-5f);
    EXPECT_FALSE(RankRowProbe(odd).IsHighlighted());

    odd.SetPhase(RankRow::kLeaving);
    const float y = RankRowProbe(odd).GetY();
    // Leaving counts updates, unlike entering: by steps of 4 it would pass 30 at the eighth
    // update, yet the row is still visible after 29.
    for (int32_t i = 0; i < 29; ++i)
        odd.Update(4);
    EXPECT_TRUE(odd.IsVisible());
    EXPECT_GT(RankRowProbe(odd).GetY(), y);
    odd.Update(4);
    EXPECT_FALSE(odd.IsVisible()) << "30 frames, whatever the step";
}

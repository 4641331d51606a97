// The practice record: the section's end countdown with its fades, and the practice start
// that goes through the prologue or straight to the stage.
#include "Game/Core/PracticeSettings.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class PracticeSettingsTest : public gametest::GameFixture {};

// Each row: the words 0 and 1 after a call, the frame (of UpdateEnd) on which the screen
// fade starts and its length.
TEST_F(PracticeSettingsTest, TheSectionEndCountsDownAndFadesOverItsLastFrames) {
    StartGame();
    // A second end with the same state is ignored, so 120 frames stay 120. A player down after a
    // clear replaces the countdown with its own 300. The fade starts when the frames left equal
    // its length: 120 - 60 = 60, and 300 - 60 = 240.
    const struct {
        const char* what;
        std::vector<std::array<int32_t, 3>> ends; // state, frames, fade
        int32_t framesLeft, pendingFade;
        int32_t fadeFrame, fadeLength; // -1: no fade by UpdateEnd
    } cases[] = {
        {"cleared", {{2, 120, 60}}, 120, 60, 60, 60},
        {"cleared twice", {{2, 120, 60}, {2, 300, 60}}, 120, 60, 60, 60},
        {"then the player down", {{2, 120, 60}, {3, 300, 60}}, 300, 60, 240, 60},
        {"no frames: the fade at once", {{2, 0, 60}}, 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PracticeSettings& p = game->GetPlayState()->practice;
        p.Reset();
        // Both countdown words are set by hand, so a row does not depend on what the one before
        // left in them.
        p.words[PracticeSettings::kFramesLeft] = 0;
        p.words[PracticeSettings::kFadeLength] = 0;
        p.words[PracticeSettings::kState] = PracticeSettings::kRunning;
        // Puts the fade's target back to 1; otherwise the 0 left by the previous row would be
        // taken for a new fade.
        game->Fade(0, 1.0f, 0);
        for (const auto& e : c.ends)
            p.EndSection(e[0], e[1], e[2]);
        EXPECT_EQ(p.State(), c.ends.back()[0]);
        EXPECT_EQ(p.words[PracticeSettings::kFramesLeft], c.framesLeft);
        EXPECT_EQ(p.words[PracticeSettings::kFadeLength], c.pendingFade);
        if (c.fadeFrame < 0) {
            // Nothing pending: the screen fade started with the call.
            EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
            continue;
        }
        // Stays -1 if no fade is seen, which fails the comparison after the loop.
        int32_t fadedOn = -1;
        // Five calls more than the countdown needs show that it stops at 0 and does not go
        // negative.
        for (int32_t frame = 1; frame <= c.framesLeft + 5; ++frame) {
            p.UpdateEnd();
            // Only the first frame with target 0 is recorded, since the target stays 0 afterwards.
            if (fadedOn < 0 && GameProbe(*game).Fade().GetTarget() == 0.0f) {
                fadedOn = frame;
                EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), c.fadeLength);
                // The pending length is cleared as the fade starts, so later calls do not start it
                // again.
                EXPECT_EQ(p.words[PracticeSettings::kFadeLength], 0);
            }
        }
        EXPECT_EQ(fadedOn, c.fadeFrame);
        EXPECT_EQ(p.words[PracticeSettings::kFramesLeft], 0);
    }
    PracticeSettings& p = game->GetPlayState()->practice;
    // The last row ended as cleared, and that state outlives the countdown.
    EXPECT_TRUE(p.IsState(PracticeSettings::kCleared));
    EXPECT_FALSE(p.IsState(PracticeSettings::kPlayerDown));
    // The section's music channel fades with the screen.
    const int32_t channels[] = {1, 3, 2, 4};
    // The channels do not follow the section order: sections 1 and 2 have channels 3 and 2.
    for (int32_t section = 0; section < 4; ++section) {
        p.words[PracticeSettings::kArea] = section;
        EXPECT_EQ(p.SectionChannel(), channels[section]);
    }
}

TEST_F(PracticeSettingsTest, AStartGoesThroughThePrologueOnlyInTheFirstSectionWithTalk) {
    UseStandIns();
    StartGame();
    const struct {
        int32_t section, talkOff;
        bool prologue;
    } cases[] = {{0, 0, true}, {0, 1, false}, {3, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section * 10 + c.talkOff);
        // The request queue is not emptied between rows, so each row compares with the size it
        // found.
        const size_t queued = game->GetRequests().size();
        Made().clear();
        PracticeSettings record;
        record.Reset();
        record.words[PracticeSettings::kState] = PracticeSettings::kRunning;
        record.words[PracticeSettings::kArea] = c.section;
        record.words[PracticeSettings::kTalkOff] = c.talkOff;
        record.words[PracticeSettings::kCharacter1P] = PracticeSettings::kNoCharacter;
        record.Start(*game);
        // The stage code is set on both ways: section 0 gives 11, section 3 gives 14.
        EXPECT_EQ(game->GetPlayState()->stageCode, 11 + c.section);
        if (c.prologue) {
            // Through the prologue, one request is queued and nothing is created yet; the stage
            // code travels in p1.
            ASSERT_EQ(game->GetRequests().size(), queued + 1);
            EXPECT_EQ(game->GetRequests().back().id, kRequestProlog);
            EXPECT_EQ(game->GetRequests().back().p1, 11);
            EXPECT_TRUE(Made().empty());
        } else {
            // Straight to the stage, nothing is queued and the stage object is made at once, with
            // 9 + section as its number, so 12 for section 3.
            EXPECT_EQ(game->GetRequests().size(), queued);
            ASSERT_FALSE(Made().empty());
            // The frame is taken from the created object itself, which leaves it out of the
            // comparison.
            EXPECT_EQ(Made().back(), (gametest::Created{"Stage01", GAME_LAYER_STAGE, 9 + c.section,
                                                        Made().back().frame}));
        }
        // Removes the stage this row may have made, so the next row starts without it.
        game->KillLayer(GAME_LAYER_STAGE, 0);
        Drain();
    }
}

// Setting a side's character: the familiar word gets its first type when it had none; with
// fewer than two controllers the other side is removed; no character clears the familiar.
TEST_F(PracticeSettingsTest,
       SettingACharacterFillsTheFamiliarAndRemovesTheOtherSideWithOneController) {
    StartGame();
    const struct {
        const char* what;
        int32_t side, character, device1;     // the second controller's device, -1 none
        // In order: character and familiar of 1P, then of 2P; 10 stands for no character and goes
        // with familiar 0. In the first row, character 2 gets familiar 1, and 2P drops from 4, 1
        // to 10, 0. Choosing no character leaves the other side alone even with one controller.
        std::array<int32_t, 4> before, after; // words 4 to 7
    } cases[] = {
        {"1P, one controller", 0, 2, -1, {0, 0, 4, 1}, {2, 1, 10, 0}},
        {"1P, two controllers", 0, 2, 1, {0, 0, 4, 1}, {2, 1, 4, 1}},
        {"1P keeps its familiar type", 0, 8, 1, {0, 2, 10, 0}, {8, 2, 10, 0}},
        {"1P none", 0, 10, -1, {0, 1, 4, 1}, {10, 0, 4, 1}},
        {"2P, one controller", 1, 4, -1, {0, 1, 10, 0}, {10, 0, 4, 1}},
        {"2P, two controllers", 1, 4, 1, {0, 1, 10, 0}, {0, 1, 4, 1}},
        {"2P none", 1, 10, -1, {0, 1, 4, 1}, {0, 1, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->GetSettings()->device[0] = 0;
        game->GetSettings()->device[1] = c.device1;
        PracticeSettings p;
        p.Reset();
        // The four words lie next to each other from kCharacter1P on, so one index reaches both
        // sides.
        for (int32_t i = 0; i < 4; ++i)
            p.words[PracticeSettings::kCharacter1P + i] = c.before[i];
        p.SetCharacter(*game, c.side, c.character);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(p.words[PracticeSettings::kCharacter1P + i], c.after[i]) << i;
    }
}

TEST_F(PracticeSettingsTest, TheCharacterMaskJoinsCharactersThreeAndNine) {
    // The mask is one bit per character number, except that 3 and 9 share theirs: 8 + 512 = 0x208.
    // No character gives an empty mask.
    const struct {
        int32_t character;
        uint32_t mask;
    } cases[] = {{0, 0x1}, {2, 0x4}, {3, 0x208}, {8, 0x100}, {9, 0x208}, {10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PracticeSettings::CharacterMask(c.character), c.mask) << c.character;
}

} // namespace

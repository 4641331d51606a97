// The mode select under the real dispatcher: the rows' values and what a confirm writes,
// the pads' sums and repeats, joins, confirm against cancel, the delay and fade before the
// next module, the cancel to the title, and the container's own requests.
#include "Game/Core/PanelState.h"
#include "Game/Core/SoundEffects.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Screen/ModeSelectProbe.h"
#include "tests/Game/Screen/SelectFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace screentest;
using Menu_ = CharSel::ModeSelect;

class ModeSelectHost : public SelectFixture {
protected:
    // Down (from player 1's pad) until the row is highlighted.
    void ToRow(int32_t row) {
        for (int32_t i = 0; i < 4 && ModeSelectProbe(*Menu()).GetRow() != row; ++i)
            Press(0, kDown);
        ASSERT_EQ(ModeSelectProbe(*Menu()).GetRow(), row);
    }
};

TEST_F(ModeSelectHost, AConfirmWritesTheRowsValuesIntoThePlayState) {
    struct Case {
        int32_t talk, voices, music; // right presses on rows 1, 2, 3
        uint8_t talkOn, narration, inPlay, remix;
    } cases[] = {
        {0, 0, 0, 1, 1, 1, 0},
        {1, 1, 1, 0, 0, 1, 1},
        {2, 2, 2, 1, 0, 0, 0}, // row 1 wraps after two values
        {1, 3, 0, 0, 1, 1, 0}, // row 2 after three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.talk << c.voices << c.music);
        for (int32_t& v : ModeSelectValues)
            v = 0;
        OpenModeSelect();
        Se().clear();
        // Row 0 ignores left and right: no sound, and play mode 1 whatever was pressed.
        Press(0, kRight);
        Press(0, kLeft);
        EXPECT_TRUE(Se().empty());
        const int32_t presses[3] = {c.talk, c.voices, c.music};
        for (int32_t row = 1; row < 4; ++row) {
            ToRow(row);
            for (int32_t i = 0; i < presses[row - 1]; ++i)
                Press(0, kRight);
        }
        game->GetPlayState()->playMode = kPlayModeExtra2;
        Press(0, kShot);
        const PlayState& play = *game->GetPlayState();
        EXPECT_EQ(play.playMode, kPlayModeNormal);
        EXPECT_EQ(play.talkScriptsOn, c.talkOn);
        EXPECT_EQ(play.narrationVoiceOn, c.narration);
        EXPECT_EQ(play.characterVoicesOn, c.inPlay);
        EXPECT_EQ(play.arrangedMusicOn, c.remix);
        EXPECT_EQ(Count(kSeConfirm), 1);
        ASSERT_TRUE(RunUntil([&] { return Select() != nullptr; }));
        Container()->Kill(0);
        PadFrame();
    }
}

TEST_F(ModeSelectHost, TheValuesStayForTheNextVisitAndTheIntroShowsThem) {
    OpenModeSelect();
    ToRow(3);
    Press(0, kRight);
    EXPECT_EQ(ModeSelectValues[3], 1);
    Container()->Kill(0);
    PadFrame();
    PadFrame();
    OpenModeSelect();
    EXPECT_EQ(ModeSelectValues[3], 1);
    // Row 3's second value (quads 26, 27) came in; its first (24, 25) stays off the screen.
    EXPECT_EQ(ModeSelectProbe(*Menu()).GetTween(26).GetPosition()->x, 0.0f);
    EXPECT_EQ(ModeSelectProbe(*Menu()).GetTween(27).GetColor()->w, 1.0f);
    EXPECT_EQ(ModeSelectProbe(*Menu()).GetTween(24).GetPosition()->x, 480.0f);
}

TEST_F(ModeSelectHost, TwoPadsAddUpAndAHeldDirectionRepeatsEveryEightFrames) {
    OpenModeSelect(true, true);
    Game::GetPadRaw(1)->BindDevice(2);
    // Up from one pad and down from the other cancel out: no move, no sound.
    Se().clear();
    PadFrame({{0, kUp}, {1, kDown}});
    PadFrame();
    EXPECT_EQ(ModeSelectProbe(*Menu()).GetRow(), 0);
    EXPECT_TRUE(Se().empty());
    // Player 2 alone moves the cursor, wrapping from row 0 up to row 3.
    Press(1, kUp);
    EXPECT_EQ(ModeSelectProbe(*Menu()).GetRow(), 3);

    // Right held on row 3: one step on the press, then one every 8 frames after the delay.
    std::vector<int32_t> steps;
    int32_t value = ModeSelectValues[3];
    for (int32_t f = 0; f < 80; ++f) {
        PadFrame({{0, kRight}});
        if (ModeSelectValues[3] != value) steps.push_back(f), value = ModeSelectValues[3];
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], 0);
    for (size_t i = 2; i < steps.size(); ++i)
        EXPECT_EQ(steps[i] - steps[i - 1], 8) << i;
    EXPECT_GT(steps[1], 8) << "the repeat waits for the controller's delay";
}

TEST_F(ModeSelectHost, AChoiceWaitsSixFramesThenFadesFor31BeforeTheSelectionComes) {
    OpenModeSelect();
    Press(0, kShot); // the press's frame, then the release frame
    const int32_t pressed = Now() - 1;
    ASSERT_EQ(ModeSelectProbe(*Menu()).GetMenuState(), Menu_::kDelay);
    // A player who starts during the delay is counted: the selection gets both.
    Press(1, kStart);
    EXPECT_EQ(game->GetPlayState()->joined[1], 1);
    EXPECT_EQ(Hud().panel[1], kPanelNone);
    int32_t faded = -1;
    ASSERT_TRUE(RunUntil([&] {
        if (faded < 0 && Menu() && ModeSelectProbe(*Menu()).GetMenuState() == Menu_::kFadeOut)
            faded = Now();
        return Select() != nullptr;
    }));
    EXPECT_EQ(faded - pressed, 6);
    EXPECT_EQ(Now() - pressed, 37);
    EXPECT_EQ(Select()->GetCursor(0), 0);
    EXPECT_EQ(Select()->GetCursor(1), 1);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    EXPECT_EQ(Menu(), nullptr) << "the mode select ended";
    EXPECT_NE(Container(), nullptr);
}

TEST_F(ModeSelectHost, ConfirmBeatsCancelAndTheKeyboardCancelsForNobody) {
    OpenModeSelect();
    Se().clear();
    PadFrame({{0, kShot}, {0, kBomb}});
    EXPECT_FALSE(ModeSelectProbe(*Menu()).IsCancelled());
    EXPECT_EQ(Se(), std::vector<int32_t>{kSeConfirm});
    Container()->Kill(0);
    PadFrame();
    PadFrame();

    // Nobody joined: player pads are not read, the keyboard's BOMB still cancels.
    OpenModeSelect(false, false);
    Press(0, kShot);
    EXPECT_EQ(ModeSelectProbe(*Menu()).GetMenuState(), Menu_::kInput);
    Log().taken.clear();
    Press(kSystemPad, kBomb);
    EXPECT_TRUE(ModeSelectProbe(*Menu()).IsCancelled());
    ASSERT_TRUE(RunUntil([&] { return TakenOn("4/0") >= 0; }, 60));
    // The container went with its screen: nothing of the select is left.
    PadFrame();
    EXPECT_EQ(Container(), nullptr);
    EXPECT_EQ(Select(), nullptr);
}

TEST_F(ModeSelectHost, TheSelectionAtOnceTakesTheJoinedPlayersOrFallsBackToTheMenu) {
    struct Case {
        bool p1, p2;
        int32_t cursor0, cursor1;
    } cases[] = {{true, false, 0, -1}, {false, true, -1, 1}, {true, true, 0, 1}};
    for (const Case& c : cases) {
        OpenSelect(c.p1, c.p2);
        EXPECT_EQ(Select()->GetCursor(0), c.cursor0);
        EXPECT_EQ(Select()->GetCursor(1), c.cursor1);
        Container()->Kill(0);
        PadFrame();
        PadFrame();
    }
    // Nobody joined: the mode select, not an empty screen.
    game->GetPlayState()->joined[0] = game->GetPlayState()->joined[1] = 0;
    game->PostRequest(kRequestCharSel, kCharSelCharacters, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 10));
    EXPECT_EQ(Select(), nullptr);
}

} // namespace

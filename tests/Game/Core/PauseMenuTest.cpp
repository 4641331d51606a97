// The pause menu on a headless Game: its open and close timing, the cursor's wrap and
// repeat, the pages and the results the Game acts on.
#include "Game/Core/PauseMenu.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/SoundCalls.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Core/PauseMenuProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> s_se;
int32_t s_quits = 0;

class PauseMenuTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        s_se.clear();
        s_quits = 0;
        Seams<SoundCalls>().playSe = [](int32_t voice, int32_t, int32_t) { s_se.push_back(voice); };
        Links<ShellLinks>().requestQuit = [] { ++s_quits; };
        game->GetPlayState()->playMode = kPlayModeNormal;
        game->SetSceneId(9);
        Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 0; };
    }
    PauseMenu& Menu() { return *GameProbe(*game).GetPauseMenu(); }
    static void Hold(int32_t slot, int32_t word, bool down) {
        SPad* pad = Game::GetPadRaw(slot);
        pad->InputWords()[word] = down ? 1 : 0;
    }
    // One frame with inputs of a pad slot held down (the pad steps first).
    void FrameWith(int32_t slot, std::initializer_list<int32_t> words) {
        for (int32_t w : words)
            Hold(slot, w, true);
        Game::GetPadRaw(slot)->Update();
        Frame();
        for (int32_t w : words)
            Hold(slot, w, false);
        Game::GetPadRaw(slot)->Update();
    }
    // The frames of opening after the one START added the menu on.
    int32_t OpenFrames() {
        FrameWith(0, {kStart});
        int32_t n = 0;
        while (Menu().GetMenuState() == PauseMenu::kOpening && n < 100) {
            Frame();
            ++n;
        }
        return n;
    }
    static constexpr int32_t kUp = 0, kDown = 1, kDecide = 4, kCancel = 5, kStart = 15;
};

TEST_F(PauseMenuTest, OpensIn16FramesClosesIn32AndResumesThen) {
    EXPECT_EQ(OpenFrames(), 16);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_NE(PauseMenuProbe(Menu()).GetCursorFrame(), nullptr);
    FrameWith(1, {kStart}); // START on any pad resumes from the pause page
    EXPECT_EQ(Menu().GetMenuState(), PauseMenu::kClosing);
    EXPECT_EQ(Menu().GetMenuResult(), PauseMenu::kResume);
    int32_t closing = 0;
    while (Menu().GetMenuState() == PauseMenu::kClosing && closing < 100) {
        EXPECT_TRUE(game->IsPaused());
        Frame();
        ++closing;
    }
    EXPECT_EQ(closing, 32);
    EXPECT_EQ(PauseMenuProbe(Menu()).GetMenuWindow(), nullptr);
    Frame();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(s_se, (std::vector<int32_t>{4, 4}));
}

TEST_F(PauseMenuTest, TheCursorWrapsRepeatsEvery8HeldFramesAndStandsForUpWithDown) {
    OpenFrames();
    FrameWith(2, {kUp});
    EXPECT_EQ(PauseMenuProbe(Menu()).GetCursor(), 3); // 0 -> 3 on the normal page
    FrameWith(2, {kUp, kDown});
    EXPECT_EQ(PauseMenuProbe(Menu()).GetCursor(), 3);
    // DOWN held: the press, then a step every 8 frames of holding.
    Hold(2, kDown, true);
    std::vector<int32_t> seen;
    for (int32_t f = 0; f < 17; ++f) {
        Game::GetPadRaw(2)->Update();
        Frame();
        seen.push_back(PauseMenuProbe(Menu()).GetCursor());
    }
    Hold(2, kDown, false);
    Game::GetPadRaw(2)->Update();
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen[7], 0);
    EXPECT_EQ(seen[8], 1);
    EXPECT_EQ(seen[16], 2);
}

TEST_F(PauseMenuTest, ConfirmationPagesCancelToNoAndGiveTheirResults) {
    OpenFrames();
    FrameWith(2, {kDown});
    FrameWith(2, {kDown});
    FrameWith(2, {kDecide}); // MAIN MENU
    Frame(20);               // no input while the window moves to the page's layout
    EXPECT_EQ(PauseMenuProbe(Menu()).GetPage(), PauseMenu::kMainMenuPage);
    EXPECT_EQ(PauseMenuProbe(Menu()).GetCursor(), 1);
    FrameWith(0, {kStart}); // START does nothing on a confirmation page
    EXPECT_EQ(Menu().GetMenuState(), PauseMenu::kOpen);
    FrameWith(2, {kUp}); // YES
    s_se.clear();
    FrameWith(2, {kCancel}); // CANCEL is NO whatever the row
    EXPECT_EQ(PauseMenuProbe(Menu()).GetPage(), PauseMenu::kPausePage);
    EXPECT_EQ(PauseMenuProbe(Menu()).GetCursor(), 2);
    EXPECT_EQ(s_se, (std::vector<int32_t>{10}));
    Frame(20);
    FrameWith(2, {kDecide});
    Frame(20);
    FrameWith(2, {kUp});
    FrameWith(2, {kDecide}); // YES
    EXPECT_EQ(Menu().GetMenuResult(), PauseMenu::kMainMenu);
    while (Menu().GetMenuState() != PauseMenu::kClosed)
        Frame();
    Frame();
    EXPECT_FALSE(game->IsPaused());
    ASSERT_FALSE(game->GetRequests().empty());
    EXPECT_EQ(game->GetRequests().back().id, 4);
    EXPECT_EQ(game->GetRequests().back().p1, 0);
}

TEST_F(PauseMenuTest, ExitGameYesAsksTheApplicationToQuitWithTheMenuShown) {
    OpenFrames();
    FrameWith(2, {kUp});     // EXIT GAME
    FrameWith(2, {kDecide}); // its page, on NO
    Frame(20);
    FrameWith(2, {kUp}); // YES
    FrameWith(2, {kDecide});
    EXPECT_EQ(Menu().GetMenuResult(), PauseMenu::kExitGame);
    EXPECT_EQ(Menu().GetMenuState(), PauseMenu::kOpen);
    EXPECT_GE(s_quits, 1);
}

} // namespace

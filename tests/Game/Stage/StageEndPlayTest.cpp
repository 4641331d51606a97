// The end of a play over stage 1 in the running Game on the kit's folder, with OSPEL in
// play: START pauses and MAIN MENU asks for the title; the last life lost to an enemy
// bullet runs the continue countdown, then the game over and the game result's request.
// The HUD's pictures of the full-screen countdown, the game-over caption, the pause menu
// and the join selector are probed and kept as PNGs beside the test program.
#include "Game/Core/CoreResidents.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PauseMenu.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Player/POspel.h"
#include "Game/Screen/ContinueScreen.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/Zako.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Core/GameInterfaceProbe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Core/PauseMenuProbe.h"
#include "tests/Game/Screen/ContinueScreenProbe.h"
#include "tests/Game/Stage/MapMngProbe.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

constexpr int32_t kUp = 0, kDown = 1, kRight = 3, kShot = 4, kStart = 15;
// Player 1's pad, player 2's, and the system pad the menus read.
constexpr int32_t kPad1 = 0, kPad2 = 1, kSystem = 2;

bool White(uint32_t c) {
    return Red(c) > 200 && Green(c) > 200 && Blue(c) > 200;
}
// The game-over lines' red edges round their white core.
bool LineRed(uint32_t c) {
    return Red(c) > 120 && Red(c) > Green(c) + 60 && Red(c) > Blue(c) + 60;
}
bool DeepBlue(uint32_t c) {
    return Blue(c) > Red(c) + 40 && Blue(c) > Green(c) + 20;
}

class StageEndPlay : public stagetest::StagePlayFixture {
protected:
    void SetUp() override {
        StagePlayFixture::SetUp();
        if (HasFatalFailure()) return;
        GameSettings& s = *game->GetSettings();
        s.continueEnabled = 1;
        s.device[0] = 0; // both controllers assigned: the prompts show
        s.device[1] = 1;
        game->GetPlayState()->playMode = kPlayModeNormal;
        SetDebugPrintfSink(&NoteRequest);
    }
    void TearDown() override {
        SetDebugPrintfSink(nullptr);
        StagePlayFixture::TearDown();
    }
    // OSPEL on side 0, stage 1 running with the HUD's panels, once she is in play and can be
    // hit.
    POspel* StartWithOspel() {
        game->CreatePlayer(0, 16, 16, 8);
        auto* p = dynamic_cast<POspel*>(game->GetPlayer(0));
        if (!p || !StartStage()) return nullptr;
        Seams<HudCalls>().showPanels();
        // The stage brings her in from below; her entry barrier runs out after it.
        for (int32_t i = 0;
             i < 1500 && (p->GetStatus()->state != PlayerStatus::kInPlay || p->IsInvincible()); ++i)
            Step();
        if (p->GetStatus()->state != PlayerStatus::kInPlay || p->IsInvincible()) return nullptr;
        return p;
    }
    // The enemies leave, so that only the scripted bullet meets her.
    void ClearEnemies() {
        game->SendToLayer(GAME_LAYER_ZAKO, Zako::kEventDismiss, 1);
        if (EShotMan* shots = GetEShotMan()) shots->ClearAll(false);
    }
    // One frame with inputs of a pad slot going down on it, then a frame of release.
    void Press(int32_t slot, std::initializer_list<int32_t> words) {
        SPad* pad = Game::GetPadRaw(slot);
        for (int32_t w : words)
            pad->InputWords()[w] = 1;
        pad->Update();
        Step();
        for (int32_t w : words)
            pad->InputWords()[w] = 0;
        pad->Update();
        Step();
    }
    PauseMenu& Menu() { return *GameProbe(*game).GetPauseMenu(); }
    // A live process of that name on the overlay layer.
    bool OverlayNamed(const char* name) const {
        SList* list = game->GetLayerList(GAME_LAYER_OVERLAY);
        for (SNode* n = list ? list->GetHead() : nullptr; n; n = n->GetNext()) {
            const SProc* proc = static_cast<SProc*>(n);
            if (std::string(proc->GetName()) == name && proc->GetState() < SProc::STATE_KILLED)
                return true;
        }
        return false;
    }
    // Frames until the pause menu is open and takes input.
    void OpenPause() {
        Press(kPad1, {kStart});
        for (int32_t i = 0; i < 40 && Menu().GetMenuState() != PauseMenu::kOpen; ++i)
            Step();
    }
    // Frames until the Game takes a request of that id (at most limit): the frames it took
    // and the request's first parameter; -1 frames when none came.
    std::pair<int32_t, int32_t> RunToRequest(int32_t id, int32_t limit) {
        Taken().clear();
        for (int32_t i = 0; i < limit; ++i) {
            Step();
            for (const std::pair<int32_t, int32_t>& r : Taken())
                if (r.first == id) return {i + 1, r.second};
        }
        return {-1, 0};
    }
    // The requests the dispatcher's log line names, id and first parameter.
    static std::vector<std::pair<int32_t, int32_t>>& Taken() {
        static std::vector<std::pair<int32_t, int32_t>> taken;
        return taken;
    }
    static void NoteRequest(const char* line) {
        int32_t id = 0, p1 = 0;
        if (std::sscanf(line, "scene request %d/%d", &id, &p1) == 2) Taken().emplace_back(id, p1);
    }
    // Her last life taken by a bullet fired at her from just above.
    void ShootDown(POspel* p) {
        p->GetStatus()->lives = 1;
        const float* at = p->GetPosition();
        GetEShotMan()->Fire(0, at[0], at[1] - 30.0f, 0.0f, 0.0f, 6.0f);
    }
    GameInterface& Hud() { return *GetGameInterface(); }
};

TEST_F(StageEndPlay, StartPausesTheStageAndMainMenuYesAsksForTheTitle) {
    POspel* p = StartWithOspel();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Hud().SlotState(0), kPanelPlayer);
    OpenPause();
    ASSERT_TRUE(game->IsPaused());
    ASSERT_EQ(Menu().GetMenuState(), PauseMenu::kOpen);
    // Held: the stage's frames and the ship stand still while the menu is up.
    const int32_t frame0 = game->GetPlayState()->stageFrame;
    const float x = p->GetPosition()[0];
    SPad* pad = Game::GetPadRaw(kPad1);
    pad->InputWords()[kRight] = 1;
    pad->Update();
    Step(30);
    pad->InputWords()[kRight] = 0;
    pad->Update();
    EXPECT_EQ(game->GetPlayState()->stageFrame, frame0);
    EXPECT_EQ(p->GetPosition()[0], x);

    Picture frame;
    if (Render(&frame)) {
        EXPECT_TRUE(frame.Keep("StageEnd_pause.png"));
        // "- PAUSE -" and the four rows in white inside the blue menu window, the help
        // caption's glyphs in the window under it; the field shows round them.
        EXPECT_GT(frame.Count(-120, -140, 120, 40, White), 400);
        EXPECT_GT(frame.Count(-120, -140, 120, 40, DeepBlue), 8000);
        EXPECT_GT(frame.Count(-220, 60, 220, 200, White), 150);
    }

    Press(kSystem, {kDown});
    Press(kSystem, {kDown});
    Press(kSystem, {kShot}); // MAIN MENU
    Step(20);
    ASSERT_EQ(PauseMenuProbe(Menu()).GetPage(), PauseMenu::kMainMenuPage);
    Press(kSystem, {kUp});   // YES
    Press(kSystem, {kShot}); // decided
    EXPECT_EQ(Menu().GetMenuResult(), PauseMenu::kMainMenu);
    const auto [frames, screen] = RunToRequest(kRequestTitle, 60);
    ASSERT_GT(frames, 0);
    EXPECT_GE(frames, 30) << "the menu closes first";
    EXPECT_EQ(screen, 0);
    EXPECT_FALSE(game->IsPaused());
}

TEST_F(StageEndPlay, TheLastLifeLostRunsTheCountdownThenTheGameOverAndTheResult) {
    POspel* p = StartWithOspel();
    ASSERT_NE(p, nullptr);
    ClearEnemies();
    ShootDown(p);
    ContinueScreen* countdown = nullptr;
    for (int32_t i = 0; i < 400 && !countdown; ++i) {
        Step();
        countdown = static_cast<ContinueScreen*>(GameInterfaceProbe(Hud()).GetContinue());
    }
    ASSERT_NE(countdown, nullptr) << "no countdown after the hit";
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kOut);
    EXPECT_EQ(countdown->GetSide(), Continue::kFullScreen);
    EXPECT_EQ(game->GetPhase(), Game::kPhaseFrozen);
    EXPECT_TRUE(MapMngProbe(Map()).IsStopped());
    EXPECT_EQ(Hud().SlotState(0), kPanelPressToContinue);

    // Through the sweep: the dark-blue ellipse, the band, the caption and the ring digits.
    Step(ContinueScreen::kSweepFrames + 10);
    ASSERT_EQ(ContinueScreenProbe(*countdown).GetIntroState(), 1);
    Picture frame;
    if (Render(&frame)) {
        EXPECT_TRUE(frame.Keep("StageEnd_continue.png"));
        // The same frame without the ellipse: it darkens the middle of the field.
        ContinueScreenProbe(*countdown).GetDisc().SetDrawCount(0);
        Picture plain;
        ASSERT_TRUE(Render(&plain));
        ContinueScreenProbe(*countdown).GetDisc().SetDrawCount(1);
        auto darker = [&](float x0, float y0, float x1, float y1) {
            int32_t n = 0;
            for (float y = y0; y < y1; y += 2)
                for (float x = x0; x < x1; x += 2) {
                    const uint32_t a = frame.At(x, y), b = plain.At(x, y);
                    n += Red(a) + Green(a) < Red(b) + Green(b) - 10 ? 1 : 0;
                }
            return n;
        };
        for (float x : {-200.0f, 0.0f, 160.0f})
            EXPECT_GT(darker(x - 30, -60, x + 30, 10), 600) << x;
        EXPECT_EQ(darker(-100, -250, 100, -150), 0) << "above the ellipse";
        // The band's white core across the whole field at y -20.
        EXPECT_GT(frame.Count(-240, -22, 240, -17, White), 400);
        // The CONTINUE caption's white letters left of the digits, the digits on the right.
        EXPECT_GT(frame.Count(-140, -45, 60, -22, White), 200);
        EXPECT_GT(frame.Count(40, -70, 200, 10, White), 200);
    }

    // Nobody continues: SHOT on every second frame runs it down, then the caption.
    int32_t counted = 0;
    while (GameInterfaceProbe(Hud()).GetContinue() && counted < 1300) {
        Press(kPad1, {kShot});
        counted += 2;
    }
    ASSERT_EQ(GameInterfaceProbe(Hud()).GetContinue(), nullptr);
    EXPECT_LT(counted, 300);
    EXPECT_EQ(game->GetPlayer(0), nullptr) << "the time-out removes her";
    EXPECT_EQ(game->GetPhase(), kPhaseStageEnd) << "the stage took the game over";
    EXPECT_EQ(Hud().SlotState(0), kPanelNone);
    EXPECT_EQ(Hud().SlotState(1), kPanelNone);
    EXPECT_FALSE(MapMngProbe(Map()).IsStopped());

    const auto [frames, result] = RunToRequest(kRequestGameEnd, 400);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(result, 0);
}

// Continue off: the game over at once, its caption drawn on its 60th frame.
TEST_F(StageEndPlay, TheGameOverCaptionStandsInTheMiddleOnItsSixtiethFrame) {
    game->GetSettings()->continueEnabled = 0;
    POspel* p = StartWithOspel();
    ASSERT_NE(p, nullptr);
    ClearEnemies();
    ShootDown(p);
    for (int32_t i = 0; i < 400 && game->GetPhase() != kPhaseStageEnd; ++i)
        Step();
    ASSERT_EQ(game->GetPhase(), kPhaseStageEnd);
    EXPECT_EQ(GameInterfaceProbe(Hud()).GetContinue(), nullptr);
    // The caption started on the frame the phase became 3; 58 more reach its 60th.
    Step(58);
    Picture frame;
    if (!Render(&frame)) return;
    EXPECT_TRUE(frame.Keep("StageEnd_gameover60.png"));
    // The two red lines at x +16 and -16, over the whole height.
    for (float y : {-280.0f, 0.0f, 280.0f}) {
        EXPECT_GT(frame.Count(12, y - 4, 20, y + 4, LineRed), 16) << y;
        EXPECT_GT(frame.Count(-20, y - 4, -12, y + 4, LineRed), 16) << y;
    }
    // G A M E above the centre, O V E R below it, white in the dark band.
    for (float y : {-160.0f, -120.0f, -80.0f, -40.0f, 40.0f, 80.0f, 120.0f, 160.0f})
        EXPECT_GT(frame.Count(-14, y - 14, 14, y + 14, White), 40) << y;
    // Nothing between the two halves.
    EXPECT_LT(frame.Count(-10, -8, 10, 8, White), 10);
}

// 1P plays; 2P's START opens the join selector: the portrait, the arrows and the
// countdown in the 2P column at the bottom.
TEST_F(StageEndPlay, TheJoinSelectorShowsInTheSecondColumn) {
    POspel* p = StartWithOspel();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Hud().SlotState(1), kPanelPressToStart);
    // After the stage's title has left; the field held still, so that only the HUD
    // changes between the two frames.
    for (int32_t i = 0; i < 2000 && OverlayNamed("StageTitle"); ++i)
        Step();
    ASSERT_FALSE(OverlayNamed("StageTitle"));
    ClearEnemies();
    Map().SetStopped(true);
    Step(2);
    Picture before;
    if (!Render(&before)) GTEST_SKIP() << "no GL device";
    Press(kPad2, {kStart});
    ASSERT_EQ(Hud().SlotState(1), kPanelJoinCharacter);
    Step(3);
    Picture frame;
    ASSERT_TRUE(Render(&frame));
    EXPECT_TRUE(frame.Keep("StageEnd_join.png"));
    // What changed in the 2P column's bottom strip and nowhere in the 1P column's.
    auto changed = [&](float x0, float y0, float x1, float y1) {
        int32_t n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1)
                n += !testhost::NearRgb(frame.At(x, y), before.At(x, y), 40);
        return n;
    };
    EXPECT_GT(changed(40, 240, 240, 320), 1500);
    EXPECT_LT(changed(-240, 240, -40, 320), 100);
}

} // namespace

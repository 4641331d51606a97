// The HUD's panels, popups and boss timer on a headless Game with stand-in players.
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayState.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Core/GameInterfaceProbe.h"
#include "tests/Game/Core/HudSpriteListProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gametest::DrawFixture;

// The HUD here is a plain member that no kernel layer steps. The fixture runs its INIT, and each
// test calls HandleMain, FadePanels, UpdatePopups or DrawPanel itself, so a number of calls in a
// loop is exactly the number of HUD steps taken.
class GameInterfaceTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        UseDevice(&dev);
        UseTestPlayers();
        UseStandIns();
        StartGame(); // players join a running Game
        hud.HandleInit(0);
    }
    // The HUD lives until the fixture object is destroyed, later than the base TearDown. Its
    // popups and sprites are therefore emptied first, while what the base fixture set up still
    // exists.
    void TearDown() override {
        hud.ClearPopups();
        GameInterfaceProbe(hud).Sprites().Clear();
        DrawFixture::TearDown();
    }
    // Puts a player straight into play: the state is written by hand, so no entry sequence has to
    // run, and the side's panel is switched to kPanelPlayer to match. Both halves are needed,
    // since a panel in play without a player stops part of the HUD's main. The test does not
    // delete the returned player.
    Player* Join(int32_t side) {
        game->CreatePlayer(side, side, side, 0);
        Player* p = game->GetPlayer(side);
        p->GetStatus()->state = PlayerStatus::kInPlay;
        hud.SetSlotState(side, kPanelPlayer);
        return p;
    }
    // The sprites of the list: position x and the cell's top-left u, in order.
    struct Shown {
        // The u coordinate stands for the cell that was drawn; tests compare it with U(cell) to
        // tell which digit a sprite shows.
        float x, y, u;
    };
    std::vector<Shown> Sprites() {
        std::vector<Shown> out;
        HudSpriteListProbe(GameInterfaceProbe(hud).Sprites()).List().ForEach([&](HudSprite* s) {
            out.push_back({s->position.x, s->position.y, s->uv[0].x});
        });
        return out;
    }
    // The sprites at the height of an anchor.
    std::vector<Shown> SpritesAt(int32_t anchor) {
        std::vector<Shown> out;
        // The match is on exact y alone, so whatever else is drawn at that height is returned too.
        // List order is kept, which lets the digit tests read index 0 as the leftmost digit.
        for (const Shown& s : Sprites())
            if (s.y == GameInterfaceProbe(hud).GetAnchor(anchor).y) out.push_back(s);
        return out;
    }
    // Empties the list before drawing, because a second draw would otherwise add its sprites to
    // those of the first and spoil the counts.
    void DrawPanels() {
        GameInterfaceProbe(hud).Sprites().Clear();
        hud.DrawPanel(0);
        hud.DrawPanel(1);
    }
    static float U(int32_t cell) { return HudCells[cell].uv[0].x; }

    // Before the primitives, which keep buffers on it.
    plat::RecordingDevice dev;
    GameInterface hud;
};

// The number of continues is written as one more digit behind the score: 1234 with 2 gives 12342.
// A score of 0 adds no digit of its own, so 0 with 3 gives 3 and not 03.
TEST_F(GameInterfaceTest, TheScoreEndsInTheContinueDigitRightAligned) {
    EXPECT_EQ(GameInterface::ScoreText(1234, 2), "12342");
    EXPECT_EQ(GameInterface::ScoreText(0, 0), "0");
    EXPECT_EQ(GameInterface::ScoreText(0, 3), "3");
    Join(0);
    const float ax = GameInterfaceProbe(hud).GetAnchor(GameInterface::kAnchorScore).x;
    struct Case {
        uint32_t score;
        int32_t continues1P, continues2P;
        std::string digits;
    } cases[] = {{1234, 2, 0, "12342"}, {0, 0, 0, "0"}, {77, 6, 5, "779"}};
    // The last digit comes from both sides' continues together and stops at 9: in the third case 6
    // + 5 = 11, so 77 is shown as 779. The 2P record counts even though only side 0 has joined.
    for (const Case& c : cases) {
        game->GetPlayRecord(0)->score = c.score;
        game->GetPlayRecord(0)->continues = c.continues1P;
        game->GetPlayRecord(1)->continues = c.continues2P;
        DrawPanels();
        const std::vector<Shown> shown = SpritesAt(GameInterface::kAnchorScore);
        ASSERT_EQ(shown.size(), c.digits.size()) << c.digits;
        const int32_t n = int32_t(c.digits.size());
        for (int32_t i = 0; i < n; ++i) {
            // The field is ten digits wide with 14 units to a digit, and short numbers are pushed
            // to its right end. For 12342, n is 5, so the first digit stands at ax + 70 and the
            // last at ax + 126.
            EXPECT_FLOAT_EQ(shown[size_t(i)].x, ax + float(10 - n + i) * 14.0f) << c.digits;
            EXPECT_EQ(shown[size_t(i)].u, U(kHudLargeDigit + c.digits[size_t(i)] - '0'))
                << c.digits;
        }
    }
    EXPECT_FLOAT_EQ(GameInterface::ScoreStart(ax, 5), ax + 5 * 14);
}

// The counter shows actions plus coins, padded with zeros to six digits: 1234000 + 567 = 1234567.
// A seventh digit moves the start 14 units further left, from ax - 14 to ax - 28, while the digits
// themselves are 11 units apart.
TEST_F(GameInterfaceTest, TheX8CounterShowsSixDigitsOrMoreFromItsStart) {
    Join(1);
    // Anchors of the 2P side follow all those of the 1P side, so the index is offset by
    // kAnchorsPerSide.
    const int32_t anchor = GameInterface::kAnchorsPerSide + GameInterface::kAnchorX8Counter;
    const float ax = GameInterfaceProbe(hud).GetAnchor(anchor).x;
    struct Case {
        int32_t actions, coins;
        float start;
        std::string digits;
    } cases[] = {{0, 0, ax - 14, "000000"}, {1234000, 567, ax - 28, "1234567"}};
    for (const Case& c : cases) {
        game->GetPlayRecord(1)->x8ActionsSinceBonus = c.actions;
        game->GetPlayRecord(1)->x8CoinsSinceBonus = c.coins;
        DrawPanels();
        std::vector<Shown> shown = SpritesAt(anchor);
        ASSERT_EQ(shown.size(), c.digits.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FLOAT_EQ(shown[i].x, c.start + float(i) * 11.0f);
            EXPECT_EQ(shown[i].u, U(kHudSmallDigit + c.digits[i] - '0'));
        }
    }
}

TEST_F(GameInterfaceTest, StockAndLifeMarksFillTheirSlotsAndThePartialBarShowsTheExtend) {
    Player* p = Join(0);
    p->GetStatus()->stock = 0;
    p->GetStatus()->lives = 2;
    // This fraction sets the width of the one partial bar that follows the full ones, for stock
    // and lives alike.
    game->GetPlayState()->extendProgress = 0.5f;
    DrawPanels();
    // Stock 0: five empty slots; lives 2: three slots, two marks.
    EXPECT_EQ(SpritesAt(GameInterface::kAnchorStockMarks).size(), 5u);
    EXPECT_EQ(SpritesAt(GameInterface::kAnchorLifeMarks).size(), 5u);

    const SVec2 a = GameInterfaceProbe(hud).GetAnchor(GameInterface::kAnchorStockBars);
    SGpObj_PrimD& stock = GameInterfaceProbe(hud).StockBars(0);
    ASSERT_EQ(stock.GetDrawCount(), 1);
    // Each bar takes eight vertices, so bar n starts at index 8n and its vertex 1 gives the right
    // edge. A full stock bar is 15 units wide; with stock 0 the first bar is the partial one and
    // ends at 15 * 0.5 = 7.5.
    const auto& v = SGpObj_PrimIndexedProbe(stock).GetVertices();
    EXPECT_FLOAT_EQ(v[0].x, a.x);
    EXPECT_FLOAT_EQ(v[1].x, a.x + 7.5f);
    EXPECT_FLOAT_EQ(v[0].y, a.y - 0.5f);
    EXPECT_FLOAT_EQ(v[7].y, a.y + 5.5f);
    EXPECT_EQ(v[0].colour >> 24, 0u);                          // soft edge
    EXPECT_EQ(v[2].colour >> 24, uint32_t(0.3f * 255 + 0.5f)); // 30 % of opacity 1
    EXPECT_EQ(v[2].colour & 0xFFFFFFu, 0x6FDF8Bu);             // 1P stock slot 0 left: 111,223,139

    // Lives 2 of 3: two full bars 45 apart and the partial third.
    SGpObj_PrimD& life = GameInterfaceProbe(hud).LifeBars(0);
    EXPECT_EQ(life.GetDrawCount(), 3);
    const SVec2 l = GameInterfaceProbe(hud).GetAnchor(GameInterface::kAnchorLifeBars);
    // Life bars are 33 units wide. The second one is full and ends at 45 + 33 = 78; the third
    // starts at 90 and is half filled, so it ends at 90 + 16.5 = 106.5.
    EXPECT_FLOAT_EQ(SGpObj_PrimIndexedProbe(life).GetVertices()[8 + 1].x, l.x + 45 + 33);
    EXPECT_FLOAT_EQ(SGpObj_PrimIndexedProbe(life).GetVertices()[16 + 1].x, l.x + 90 + 16.5f);

    p->GetStatus()->stock = 5;
    DrawPanels();
    // With all five slots full there is no sixth, partial bar, although the extend progress is
    // still 0.5. The fifth bar starts at 4 * 27 = 108 and ends at 123.
    EXPECT_EQ(stock.GetDrawCount(), 5);
    EXPECT_FLOAT_EQ(SGpObj_PrimIndexedProbe(stock).GetVertices()[4 * 8 + 1].x, a.x + 4 * 27 + 15);
}

// Opacity moves by 0.05 a call towards its target, so a full fade takes 20 calls. The exception is
// a ship below the bottom edge, which sets opacity and target to 1 without any steps.
TEST_F(GameInterfaceTest, TheLowerPanelFadesUnderAShipOutsideTheArcadeMode) {
    Player* p = Join(0);
    float* pos = p->GetPosition();
    // GetPosition gives a pointer to the player's own coordinates, so writing through it moves the
    // ship for the next FadePanels call.
    const auto place = [&](float x, float y) {
        pos[0] = x;
        pos[1] = y;
    };
    // Arcade: never fades.
    game->GetSettings()->gameMode = 0;
    place(-200, 300);
    for (int32_t i = 0; i < 30; ++i)
        hud.FadePanels();
    EXPECT_EQ(GameInterfaceProbe(hud).PanelOpacity(0), 1.0f);
    EXPECT_EQ(GameInterfaceProbe(hud).PanelOpacity(1), 0.0f); // absent

    game->GetSettings()->gameMode = 1;
    int32_t frames = 0;
    // The limit of 100 only ends the loop if the panel never fades out; the check on 20 below then
    // fails instead of the test hanging.
    while (GameInterfaceProbe(hud).PanelOpacity(0) > 0.0f && frames < 100) {
        hud.FadePanels();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    // Over the 2P side (absent there), or higher up, the 1P panel comes back.
    place(200, 300);
    hud.FadePanels();
    EXPECT_FLOAT_EQ(GameInterfaceProbe(hud).PanelOpacity(0), 0.05f);
    // Below the bottom edge: opaque at once.
    place(-200, 330);
    hud.FadePanels();
    EXPECT_EQ(GameInterfaceProbe(hud).PanelOpacity(0), 1.0f);
    EXPECT_EQ(GameInterfaceProbe(hud).PanelOpacityTarget(0), 1.0f);
    // A ship of either side covers the panel it overlaps.
    Player* q = Join(1);
    // The 1P ship is taken to the middle first, so that the 2P ship alone covers the 1P panel.
    // During the same 20 calls the 2P panel, at 0 while its side was absent, becomes opaque.
    place(0, 0);
    q->GetPosition()[0] = -200;
    q->GetPosition()[1] = 290;
    for (int32_t i = 0; i < 20; ++i)
        hud.FadePanels();
    EXPECT_EQ(GameInterfaceProbe(hud).PanelOpacity(0), 0.0f);
    EXPECT_EQ(GameInterfaceProbe(hud).PanelOpacity(1), 1.0f);
}

TEST_F(GameInterfaceTest, PopupsRiseForEightyFramesAndOnlyKindsTwoToEightShow) {
    const SVec4 at(10, 100, 0, 1);
    for (int32_t kind : {0, 1, 9, -3, 100})
        hud.SpawnPopup(0, &at, kind, 0);
    EXPECT_EQ(GameInterfaceProbe(hud).Popups().Count(), 0);
    // A refused kind leaves the play record alone as well as the pool.
    EXPECT_EQ(game->GetPlayRecord(0)->x8Actions, 0);

    hud.SpawnPopup(0, &at, 4, 1);
    ASSERT_EQ(GameInterfaceProbe(hud).Popups().Count(), 1);
    PrimEntryA* r = GameInterfaceProbe(hud).Popups().Head()->sprite;
    ASSERT_NE(r, nullptr);
    // The cell follows the kind, counted from 2: kind 4 takes the third large badge.
    EXPECT_EQ(r->cell, &HudCells[kHudLargeBadge + 2]);
    int32_t frames = 0;
    float lowest = 1.0f;
    while (GameInterfaceProbe(hud).Popups().Count() > 0 && frames < 200) {
        hud.UpdatePopups();
        ++frames;
        // For the first 60 frames the opacity may dip but never below 0.5. The sprite is read only
        // while the popup is alive, hence the test on the count.
        if (GameInterfaceProbe(hud).Popups().Count() && frames <= 60)
            lowest = std::min(lowest, r->colour.w);
        if (frames == 10) {
            // Ten frames lift the popup by 15 units, 1.5 a frame; a smaller y is higher on the
            // screen.
            EXPECT_FLOAT_EQ(r->position.y, 100 - 15.0f);
        }
        if (frames == 70) {
            // Frame 70 lies half way through the last 20 frames, and the opacity is down to half.
            EXPECT_FLOAT_EQ(r->colour.w, 0.5f);
        }
    }
    EXPECT_EQ(frames, 80);
    EXPECT_FLOAT_EQ(lowest, 0.5f);
}

// With two in play the count is shared. Side 0 counts 1 and then 2, and each time side 1 is given
// the same value, so its 40 is overwritten and not added to.
TEST_F(GameInterfaceTest, AnX8PopupWithTwoPlayersKeepsBothRecordsEqual) {
    Join(0);
    Join(1);
    ASSERT_EQ(game->GetPlayState()->playersInPlay, 2);
    game->GetPlayRecord(1)->x8Actions = 40;
    const SVec4 at(0, 0, 0, 1);
    hud.SpawnPopup(0, &at, 8, 0);
    hud.SpawnPopup(0, &at, 8, 0);
    for (int32_t side = 0; side < 2; ++side) {
        EXPECT_EQ(game->GetPlayRecord(side)->x8Actions, 2);
        EXPECT_EQ(game->GetPlayRecord(side)->x8ActionsSinceBonus, 2);
    }
    hud.ClearPopups();
    EXPECT_EQ(GameInterfaceProbe(hud).Popups().Count(), 0);
}

// Mode 0 is shown, 1 is fading and 2 is hidden. A fade asked for while hidden is ignored, so the
// mode stays 2; from 0 it runs for 60 mains and ends in 2. EndBossDisplay goes from 0 to 2 with no
// fade.
TEST_F(GameInterfaceTest, TheBossTimerFadesOverSixtyMainsOnlyWhenShown) {
    EXPECT_EQ(GameInterfaceProbe(hud).BossTimerMode(), 2);
    hud.SetBossTimerMode(1);
    EXPECT_EQ(GameInterfaceProbe(hud).BossTimerMode(), 2);

    hud.ShowBossTimer(7200);
    EXPECT_EQ(GameInterfaceProbe(hud).BossTimerMode(), 0);
    hud.SetBossTimer(7000);
    EXPECT_EQ(GameInterfaceProbe(hud).BossTimerValue(), 7000);
    hud.SetBossTimerMode(1);
    int32_t mains = 0;
    while (GameInterfaceProbe(hud).BossTimerMode() == 1 && mains < 100) {
        hud.HandleMain(0);
        ++mains;
    }
    EXPECT_EQ(mains, 60);
    EXPECT_EQ(GameInterfaceProbe(hud).BossTimerMode(), 2);

    hud.ShowBossTimer(100);
    hud.EndBossDisplay();
    EXPECT_EQ(GameInterfaceProbe(hud).BossTimerMode(), 2);
}

TEST_F(GameInterfaceTest, APanelInPlayWithoutItsPlayerHoldsTheHudsMain) {
    // Only the panel state is set here, without Join, so the side claims a player that the Game
    // does not have. HandleMain then goes no further than the boss timer until Join supplies one.
    hud.SetSlotState(0, kPanelPlayer);
    hud.ShowBossTimer(100);
    hud.SetBossTimerMode(1);
    const SVec4 at(0, 0, 0, 1);
    hud.SpawnPopup(0, &at, 3, 0);
    hud.HandleMain(0);
    // The timer's own step comes first; the popups wait.
    EXPECT_EQ(GameInterfaceProbe(hud).BossTimerFade(), 59);
    EXPECT_EQ(GameInterfaceProbe(hud).Popups().Head()->counter, 0);
    Join(0);
    hud.HandleMain(0);
    EXPECT_EQ(GameInterfaceProbe(hud).Popups().Head()->counter, 1);
}

TEST_F(GameInterfaceTest, TheTensionBarFollowsTheCounterInTheFramesColours) {
    Player* p = Join(1);
    p->GetStatus()->tension = 1;
    p->GetStatus()->tensionTimer = 300;
    hud.HandleMain(0);
    // HandleMain alone lays the bar out; no DrawPanel call is needed. A timer of 300 gives a bar
    // 90 units wide, starting 8 units inside the panel's left edge at kScreenRight - 195.
    const auto& v = SGpObj_PrimIndexedProbe(GameInterfaceProbe(hud).TensionBar(1)).GetVertices();
    EXPECT_FLOAT_EQ(v[0].x, kScreenRight - 195 + 8);
    EXPECT_FLOAT_EQ(v[1].x, kScreenRight - 195 + 8 + 90);
    EXPECT_FLOAT_EQ(v[2].y, kScreenTop + 18);
    const uint32_t right = v[1].colour & 0xFFFFFFu;
    // The right end is either red or yellow depending on the frame, so both are accepted.
    EXPECT_TRUE(right == 0xFF0000u || right == 0xFFFF00u) << std::hex << right;
}

} // namespace

// The HUD over stage 1 in the running Game on the kit's pictures, drawn by the OpenGL
// device: both players' panels with a popup and the tension gauge, the boss timer and the
// boss gauge filling and bursting at a break, and the draw-mode-1 background behind the
// front-end screens. The frames are kept as PNGs beside the test program.
#include "Game/Boss/BossBase.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayRecord.h"
#include "tests/Game/Boss/BossInterfaceProbe.h"
#include "tests/Game/Core/GameInterfaceProbe.h"
#include "tests/Game/Stage/FieldPlayer.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <gtest/gtest.h>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

constexpr int32_t kThreePhases[] = {1700, 1700, 2300, -1};

class HudBoss : public BossBase {
public:
    void Set(int32_t phase, int32_t hp) {
        SetHpList(kThreePhases);
        m_phaseIndex = phase;
        m_hp = hp;
    }
};

bool Green1P(uint32_t c) {
    return Green(c) > 150 && Red(c) < Green(c) - 40 && Blue(c) < Green(c) - 20;
}
bool Yellow2P(uint32_t c) {
    return Red(c) > 170 && Green(c) > 150 && Blue(c) < 120;
}
bool White(uint32_t c) {
    return Red(c) > 200 && Green(c) > 200 && Blue(c) > 200;
}
bool HotTension(uint32_t c) {
    return Red(c) > 180 && Blue(c) < 100;
}
bool Purple(uint32_t c) {
    return Blue(c) > 180 && Red(c) > 120 && Green(c) < Red(c) - 40;
}
bool RingGreen(uint32_t c) {
    return Green(c) > 110 && Blue(c) > 80 && Red(c) < Green(c) - 20;
}

class HudPlayPicture : public stagetest::StagePlayFixture {
protected:
    void SetUp() override {
        StagePlayFixture::SetUp();
        // Normal difficulty: the phases keep their listed hit points.
        if (Game* g = Game::Instance()) g->GetSettings()->difficulty = 2;
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &stagetest::MakeFieldPlayer);
    }
    void TearDown() override {
        if (GameInterface* hud = GetGameInterface()) hud->ClearBossDisplay();
        StagePlayFixture::TearDown();
    }
    stagetest::FieldPlayer* Player(int32_t side) {
        return static_cast<stagetest::FieldPlayer*>(game->GetPlayer(side));
    }
    // Two players at the middle of the field, the stage running under the HUD's panels.
    GameInterface* StartWithTwoPlayers() {
        game->CreatePlayer(0, 0, 0, 0);
        game->CreatePlayer(1, 1, 1, 0);
        if (!Player(0) || !Player(1)) return nullptr;
        Player(0)->MoveTo(-60, 100);
        Player(1)->MoveTo(60, 100);
        if (!StartStage()) return nullptr;
        Seams<HudCalls>().showPanels();
        Step(70); // the stage's fade-in
        return GetGameInterface();
    }

    HudBoss boss;
};

TEST_F(HudPlayPicture, BothPanelsWithAPopupAndTheTensionGaugeOverStageOne) {
    GameInterface* hud = StartWithTwoPlayers();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->SlotState(0), kPanelPlayer);
    EXPECT_EQ(hud->SlotState(1), kPanelPlayer);
    PlayerStatus& one = *Player(0)->GetStatus();
    PlayerStatus& two = *Player(1)->GetStatus();
    one.stock = 3;
    one.lives = 2;
    two.stock = 5;
    two.lives = 3;
    one.tension = 1;
    one.tensionTimer = 450;
    game->GetPlayRecord(0)->score = 1234;
    game->GetPlayRecord(0)->continues = 2;
    game->GetPlayRecord(1)->score = 98765;
    game->GetPlayState()->extendProgress = 0.6f;
    const SVec4 at(0, 0, 0, 1);
    Seams<HudCalls>().spawnPopup(0, &at, 5, 1);
    Step(5);
    Picture frame;
    if (!Render(&frame)) GTEST_SKIP() << "no GL device";
    EXPECT_TRUE(frame.Keep("HudPanelsPicture.png"));

    // The score digits, white, right-aligned at the top left; 2P's at the top right.
    EXPECT_GT(frame.Count(-240 + 15 + 5 * 14 - 7, -294, -240 + 15 + 10 * 14, -278, White), 60);
    EXPECT_GT(frame.Count(340 - 240 + 4 * 14 - 7, -294, 340 - 240 + 10 * 14, -278, White), 80);
    // The soft bars: 1P green under its stock and lives, 2P yellow under its stock.
    EXPECT_GT(frame.Count(-222, 287, -222 + 3 * 27, 293, Green1P), 60);
    EXPECT_GT(frame.Count(40, 287, 40 + 5 * 27, 293, Yellow2P), 100);
    // The tension bar across 1P's gauge at the top (3/4 full), none on 2P's side.
    EXPECT_GT(frame.Count(-232, -310, -232 + 130, -302, HotTension), 300);
    EXPECT_LT(frame.Count(48, -310, 230, -302, HotTension), 20);
    // The large badge of kind 5 rising over the kill.
    EXPECT_GT(
        frame.Count(-36, -50, 36, 20, [](uint32_t c) { return Blue(c) < 120 && Red(c) > 150; }),
        400);
}

TEST_F(HudPlayPicture, TheBossTimerAndTheGaugeFillThenBurstAtABreak) {
    GameInterface* hud = StartWithTwoPlayers();
    ASSERT_NE(hud, nullptr);
    boss.Set(2, 2300);
    Seams<HudCalls>().attachBossGauge(&boss);
    Seams<HudCalls>().showBossTimer(7200);
    Seams<HudCalls>().showBanner(0);
    Step(49);
    Picture filling;
    if (!Render(&filling)) GTEST_SKIP() << "no GL device";
    EXPECT_TRUE(filling.Keep("HudBossGaugeFillingPicture.png"));
    EXPECT_EQ(BossInterfaceProbe(GameInterfaceProbe(*hud).BossGauge()).GetFill(), 50);
    // Fill 50: phase 0 full, phase 1 two thirds, phase 2 empty.
    const std::vector<GaugeSegment>& s =
        BossInterfaceProbe(GameInterfaceProbe(*hud).BossGauge()).Segments();
    ASSERT_EQ(s.size(), 3u);
    const float barY = s[0].barY + 2;
    EXPECT_GT(filling.Count(s[0].barX, barY - 1, s[0].barX + s[0].barW, barY + 1, Purple), 150);
    EXPECT_EQ(filling.Count(s[2].barX + 4, barY - 1, s[2].barX + s[2].barW, barY + 1, Purple), 0);
    // "120:00" over a green ring at (0, -296).
    EXPECT_GT(filling.Count(-40, -306, 40, -286, White), 60);
    EXPECT_GT(filling.Count(-50, -346, 50, -250, RingGreen), 100);

    Step(60);
    ASSERT_EQ(BossInterfaceProbe(GameInterfaceProbe(*hud).BossGauge()).GetState(),
              BossInterface::kLive);
    boss.Set(1, 1700);
    Step(4);
    Picture burst;
    Render(&burst);
    EXPECT_TRUE(burst.Keep("HudBossGaugeBreakPicture.png"));
    EXPECT_EQ(BossInterfaceProbe(GameInterfaceProbe(*hud).BossGauge()).Fragments().Count(), 118);
    // The broken phase's bar is gone; its pale shards are spread round it.
    EXPECT_EQ(burst.Count(s[2].barX, barY - 1, s[2].barX + s[2].barW, barY + 1, Purple), 0);
    EXPECT_GT(burst.Count(s[2].frameX - 20, s[2].frameY - 25, s[2].frameX + s[2].frameW + 20,
                          s[2].frameY + 35,
                          [](uint32_t c) { return Red(c) > 120 && Blue(c) > 150; }),
              100);
    EXPECT_GT(burst.Count(s[0].barX, barY - 1, s[1].barX + s[1].barW, barY + 1, Purple), 300);
}

TEST_F(HudPlayPicture, DrawModeOneShowsTheScrollingBackgroundWithoutThePanels) {
    GameInterface* hud = GetGameInterface();
    ASSERT_NE(hud, nullptr);
    Seams<HudCalls>().setDrawMode(1);
    Step(3);
    Picture first;
    if (!Render(&first)) GTEST_SKIP() << "no GL device";
    EXPECT_TRUE(first.Keep("HudBackgroundPicture.png"));
    // The ground fills the field under its green shade.
    const int32_t lit = first.Count(-240, -320, 240, 320,
                                    [](uint32_t c) { return Red(c) + Green(c) + Blue(c) > 60; });
    EXPECT_GT(lit, 480 * 640 * 3 / 4);
    Step(30);
    Picture later;
    Render(&later);
    // The texture scrolls: the picture is not the same.
    EXPECT_NE(first.pixels, later.pixels);
}

} // namespace

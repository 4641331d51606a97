// The boss life gauge: layout, filling, bars by hit points, bursts and hiding.
#include "Game/Core/BossInterface.h"
#include "Game/Boss/BossBase.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Toolkit/Easing.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Boss/BossInterfaceProbe.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Core/GameInterfaceProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gametest::DrawFixture;

// A boss whose list, phase and hit points are set directly, so the gauge can be tested without
// running a fight.
class TestBoss : public BossBase {
public:
    void Set(const int32_t* list, int32_t phase, int32_t hp) {
        SetHpList(list);
        m_phaseIndex = phase;
        m_hp = hp;
    }
};

// Indexed by phase and ended by -1. The fight starts at the last entry, so index 2 with 2300
// points is the first phase and the total is 5700.
constexpr int32_t kThreePhases[] = {1700, 1700, 2300, -1};

class BossInterfaceTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // The device is set before the gauge is initialised and draws anything.
        UseDevice(&dev);
        gauge.HandleInit(0);
        // Normal difficulty: the phases keep their listed hit points.
        if (Game* g = Game::Instance()) g->GetSettings()->difficulty = 2;
        boss.Set(kThreePhases, 2, 2300);
    }
    void TearDown() override {
        // Fragments still alive are released while the fixture's environment is up.
        gauge.ReleaseEntries();
        DrawFixture::TearDown();
    }
    void Main(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            gauge.HandleMain(0);
    }
    // Width of bar strip i as built.
    float BarWidth(int32_t i) {
        // A strip has eight vertices, and its first two are the left and right ends of one edge.
        const auto& v =
            SGpObj_PrimIndexedProbe(BossInterfaceProbe(gauge).BarStrips()).GetVertices();
        return v[size_t(i * 8 + 1)].x - v[size_t(i * 8)].x;
    }

    // Before the primitives, which keep buffers on it.
    plat::RecordingDevice dev;
    BossInterface gauge;
    TestBoss boss;
};

TEST_F(BossInterfaceTest, PhasesAreLaidOutInProportionToTheirHitPoints) {
    gauge.AttachBoss(&boss);
    // Marks are running percentages, truncated: 1700 / 5700 gives 29, 3400 / 5700 gives 59, and
    // the last phase ends at 100. One closing 100 follows the three phases.
    EXPECT_EQ(BossInterfaceProbe(gauge).Marks(), (std::vector<int32_t>{29, 59, 100, 100}));
    ASSERT_EQ(BossInterfaceProbe(gauge).Segments().size(), 3u);
    // About 441 units are shared out by hit points: 441 x 1700 / 5700 = 131.5 and 441 x 2300 /
    // 5700 = 177.9.
    const float widths[] = {131.5f, 131.5f, 177.9f};
    float x = -220.0f;
    for (size_t i = 0; i < 3; ++i) {
        const GaugeSegment& s = BossInterfaceProbe(gauge).Segments()[i];
        EXPECT_FLOAT_EQ(s.frameX, x);
        EXPECT_NEAR(s.frameW, widths[i], 0.05f);
        EXPECT_FLOAT_EQ(s.frameY, -274.0f);
        // The bar sits 8 units inside its frame at either end, hence the 16 taken off its width.
        EXPECT_FLOAT_EQ(s.barX, x + 8);
        EXPECT_FLOAT_EQ(s.barW, s.frameW - 16);
        // Each frame starts where the one before it ends, without a gap.
        x += s.frameW;
    }
    EXPECT_FLOAT_EQ(BossInterfaceProbe(gauge).Segments()[2].colourEnd, 1.0f);

    // No phases, or no hit points: no layout and no bars.
    constexpr int32_t empty[] = {-1}, zero[] = {0, 0, -1};
    for (const int32_t* list : {empty, zero}) {
        boss.Set(list, 0, 0);
        gauge.AttachBoss(&boss);
        EXPECT_TRUE(BossInterfaceProbe(gauge).Segments().empty());
        // Longer than the hundred frames of filling, so the missing bars are not just bars that
        // have yet to grow.
        Main(120);
        gauge.BuildGauge();
        EXPECT_EQ(BossInterfaceProbe(gauge).BarStrips().GetDrawCount(), 0);
        EXPECT_EQ(BossInterfaceProbe(gauge).FrameQuads().GetDrawCount(), 0);
    }
}

TEST_F(BossInterfaceTest, TheBarsFillInAHundredFramesThenFollowTheHitPoints) {
    gauge.AttachBoss(&boss);
    EXPECT_EQ(BossInterfaceProbe(gauge).GetState(), BossInterface::kFilling);
    Main(44); // fill 44: phase 0 full (29), phase 1 half way from 29 to 59
    gauge.BuildGauge();
    // The fill has not reached phase 2, which starts at mark 59, so it has no strip yet. (44 - 29)
    // / (59 - 29) = 0.5 gives the width of strip 1.
    EXPECT_EQ(BossInterfaceProbe(gauge).BarStrips().GetDrawCount(), 2);
    EXPECT_NEAR(BarWidth(1), BossInterfaceProbe(gauge).Segments()[1].barW * 0.5f, 0.01f);
    // Three quads a frame, and the three frames are complete from the start.
    EXPECT_EQ(BossInterfaceProbe(gauge).FrameQuads().GetDrawCount(), 9);
    // 44 + 55 = 99 frames, one short of full. The next one makes the gauge live.
    Main(55);
    EXPECT_EQ(BossInterfaceProbe(gauge).GetState(), BossInterface::kFilling);
    Main(1);
    EXPECT_EQ(BossInterfaceProbe(gauge).GetState(), BossInterface::kLive);

    boss.Set(kThreePhases, 2, 690); // 30 %
    gauge.BuildGauge();
    EXPECT_EQ(BossInterfaceProbe(gauge).BarStrips().GetDrawCount(), 3);
    // Once live, the bar of the current phase follows the hit points: 690 / 2300 = 0.3. The phases
    // still to be fought stay full.
    EXPECT_NEAR(BarWidth(2), BossInterfaceProbe(gauge).Segments()[2].barW * 0.3f, 0.01f);
    EXPECT_NEAR(BarWidth(0), BossInterfaceProbe(gauge).Segments()[0].barW, 0.01f);
    // A phase without hit points shows an empty bar.
    constexpr int32_t hollow[] = {1700, 1700, 0, -1};
    // 0 of 0 points must come out as a width of exactly 0 and not as an undefined ratio.
    boss.Set(hollow, 2, 0);
    gauge.BuildGauge();
    EXPECT_EQ(BarWidth(2), 0.0f);
}

TEST_F(BossInterfaceTest, ABreakDropsItsFrameAndBurstsIntoFragmentsInTheGeneratorsOrder) {
    gauge.AttachBoss(&boss);
    Main(100);
    ASSERT_EQ(BossInterfaceProbe(gauge).GetState(), BossInterface::kLive);
    // A copy, because the same segment is burst again by hand further down.
    const GaugeSegment s = BossInterfaceProbe(gauge).Segments()[2];

    // The gauge learns of a break by seeing the boss's phase index drop, here from 2 to 1.
    boss.Set(kThreePhases, 1, 1700);
    Main();
    // 59 columns by 2 rows. This agrees with one column for three units of width: 177.9 / 3 gives
    // 59, and the 131.5 wide segment in the next test gives 43.
    ASSERT_EQ(BossInterfaceProbe(gauge).Fragments().Count(), 118);
    gauge.BuildGauge();
    // The broken phase's three quads are gone from the nine.
    EXPECT_EQ(BossInterfaceProbe(gauge).FrameQuads().GetDrawCount(), 6);
    Main();
    EXPECT_EQ(BossInterfaceProbe(gauge).Fragments().Count(), 118); // one burst a break

    // A burst from a known seed, replayed with the same draws: the grid's jitter (x before
    // y, point by point), then four a fragment: life, spin rate, speed, direction.
    gauge.ReleaseEntries();
    // The seed is set twice, once for the burst and once for the replay. The replay has to make
    // the same draws in the same order, or the values from there on differ.
    Srand(1234);
    gauge.Burst(s);
    Srand(1234);
    const int32_t n = 59, m = 2;
    std::vector<SVec2> grid;
    // A grid of 59 x 2 cells has 60 x 3 corner points. All of them are drawn before the first
    // fragment's own values.
    for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= m; ++j) {
            // x and y are separate statements, which fixes the order of their draws. The jitter is
            // the signed draw times a quarter of a cell.
            const float x = float(i) / n + RandSigned() * (1.0f / n) / 4.0f;
            const float y = float(j) / m + RandSigned() * (1.0f / m) / 4.0f;
            grid.push_back({x, y});
        }
    const BossGaugeSprite* f = BossInterfaceProbe(gauge).Fragments().Head();
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < m; ++j, f = static_cast<const BossGaugeSprite*>(f->GetNext())) {
            ASSERT_NE(f, nullptr);
            // Point (i, j) is at i * 3 + j. Cell (2, 1) therefore runs from point 7 to point 11,
            // one column and one row further on.
            const SVec2& tl = grid[size_t(i * (m + 1) + j)];
            const SVec2& br = grid[size_t((i + 1) * (m + 1) + j + 1)];
            EXPECT_EQ(f->uvs[0].x, tl.x);
            EXPECT_EQ(f->uvs[3].y, br.y);
            // Centre plus offset is the corner's place on the screen.
            EXPECT_NEAR(f->centre.x + f->corners[0].x, s.frameX + tl.x * s.frameW, 1e-3f);
            EXPECT_NEAR(f->centre.y + f->corners[3].y, s.frameY + br.y * s.frameH, 1e-3f);
            // One draw, giving a life of 40 to 119 frames. The macro evaluates its arguments once,
            // so drawing inside it is sound.
            EXPECT_EQ(f->life, 40 + int32_t(RandUnit() * 80.0f));
            EXPECT_EQ(f->spinRate, 1.0f / float(60 + int32_t(RandUnit() * 60.0f)));
            // Speed and direction are kept in locals because both velocity components use the same
            // two draws.
            const float speed = Lerp(1.0f, 4.0f, RandUnit());
            const float direction = RandUnit();
            EXPECT_EQ(f->velocity.x, CosTurn(direction) * speed);
            EXPECT_EQ(f->velocity.y, SinTurn(direction) * speed);
        }
}

TEST_F(BossInterfaceTest, AFragmentMovesLifePlusOneTimesAndFades) {
    gauge.AttachBoss(&boss);
    gauge.Burst(BossInterfaceProbe(gauge).Segments()[0]);
    ASSERT_EQ(BossInterfaceProbe(gauge).Fragments().Count(), 43 * 2);
    // Only the first: the others die at their own ages.
    BossGaugeSprite* f = BossInterfaceProbe(gauge).Fragments().Head();
    // Entries are deleted during the walk, which ForEach has to allow for.
    BossInterfaceProbe(gauge).Fragments().ForEach([&](BossGaugeSprite* e) {
        if (e != f) delete e;
    });
    const int32_t life = f->life;
    int32_t updates = 0;
    // The limit of 500 just stops a fragment that would not die. The longest life is 119.
    while (BossInterfaceProbe(gauge).Fragments().Count() && updates < 500) {
        Main();
        ++updates;
    }
    EXPECT_EQ(updates, life + 2); // life + 1 moves, then the deletion

    gauge.Burst(BossInterfaceProbe(gauge).Segments()[0]);
    // 20 frames is below the shortest life of 40, so the whole burst is still there to be drawn.
    Main(20);
    gauge.BuildFragments();
    const BossGaugeSprite* g = BossInterfaceProbe(gauge).Fragments().Head();
    // The first vertex belongs to the first fragment in the list, and the top byte of its colour
    // is the alpha.
    const uint32_t alpha = SGpObj_PrimIndexedProbe(BossInterfaceProbe(gauge).FragmentQuads())
                               .GetVertices()[0]
                               .colour >>
                           24;
    const float expected = EaseInSine(1.0f, 0.0f, float(g->age) / float(g->life));
    EXPECT_NEAR(float(alpha) / 255.0f, expected, 1.0f / 255.0f);
    // Never more than the pool holds.
    for (int32_t i = 0; i < 3; ++i)
        gauge.Burst(BossInterfaceProbe(gauge).Segments()[2]);
    // 86 fragments are alive and three bursts ask for 118 each, 440 in total. The count stops at
    // the pool's capacity.
    EXPECT_EQ(BossInterfaceProbe(gauge).Fragments().Count(), BossInterface::kFragmentCapacity);
}

TEST_F(BossInterfaceTest, WhilePausedTheFillAndTheFragmentsStandStillButAreDrawn) {
    UseStandIns();
    StartGame();
    game->SetSceneId(9);
    Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 0; };
    // Start is held for one frame so that the game sees the press, then released.
    gametest::SetStart(Game::GetPadRaw(0), true);
    Frame();
    gametest::SetStart(Game::GetPadRaw(0), false);
    ASSERT_TRUE(game->IsPaused());

    gauge.AttachBoss(&boss);
    gauge.Burst(BossInterfaceProbe(gauge).Segments()[0]);
    const SVec4 centre = BossInterfaceProbe(gauge).Fragments().Head()->centre;
    // Well past the hundred frames a fill takes, so a fill of 0 means that the pause held it.
    Main(150);
    EXPECT_EQ(BossInterfaceProbe(gauge).GetFill(), 0);
    EXPECT_EQ(BossInterfaceProbe(gauge).GetState(), BossInterface::kFilling);
    EXPECT_EQ(BossInterfaceProbe(gauge).Fragments().Head()->centre.x, centre.x);
    gauge.BuildGauge();
    gauge.BuildFragments();
    EXPECT_EQ(BossInterfaceProbe(gauge).FrameQuads().GetDrawCount(), 9);
    // One quad a fragment: the pause stops their movement but not their drawing.
    EXPECT_EQ(BossInterfaceProbe(gauge).FragmentQuads().GetDrawCount(),
              BossInterfaceProbe(gauge).Fragments().Count());
}

TEST_F(BossInterfaceTest, TheHudHidesTheGaugeTwoMainsAfterTheEndAndOneAfterTheClear) {
    GameInterface hud;
    hud.HandleInit(0);
    // The gauge inside the HUD is tested here, not the fixture's own.
    BossInterface& g = GameInterfaceProbe(hud).BossGauge();
    hud.AttachBossGauge(&boss);
    g.HandleMain(0);
    hud.EndBossDisplay();
    // The first MAIN after the end still leaves the gauge drawn, and the second hides it.
    g.HandleMain(0);
    EXPECT_TRUE(g.IsDrawn());
    g.HandleMain(0);
    EXPECT_FALSE(g.IsDrawn());

    hud.AttachBossGauge(&boss);
    g.Burst(BossInterfaceProbe(g).Segments()[1]);
    // Clearing removes the fragments at once, while the gauge itself stays drawn until the next
    // MAIN.
    hud.ClearBossDisplay();
    EXPECT_EQ(BossInterfaceProbe(g).Fragments().Count(), 0);
    EXPECT_TRUE(g.IsDrawn());
    g.HandleMain(0);
    EXPECT_FALSE(g.IsDrawn());
    // Dropped with the boss: the gauge no longer reads it.
    g.BuildGauge();
    EXPECT_EQ(BossInterfaceProbe(g).FrameQuads().GetDrawCount(), 0);
}

} // namespace

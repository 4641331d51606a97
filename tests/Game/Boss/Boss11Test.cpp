// The stage-1 mid-boss driven through its events on the running Game: the entrance's
// timing, the patterns' cadences counted in emitters taken from the pool, breaks and the
// end through BossBase::Damage, the angle helpers, the plume geometry and the random draws of
// the part explosions.
#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss11Finale.h"
#include "Game/Boss/Boss11Part.h"
#include "Game/Boss/PartFx.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PauseMenu.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Stage/StageBossRsc.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Boss/Boss11FinaleProbe.h"
#include "tests/Game/Boss/Boss11Probe.h"
#include "tests/Game/Boss/BossBaseProbe.h"
#include "tests/Game/Boss/BossFixture.h"
#include "tests/Game/Boss/BossPartProbe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using bosstest::BossFixture;
using bosstest::Count;

class Boss11Test : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        LoadMidBossShots();
        // The plume primitive keeps its vertices on the device.
        GpResetDeviceCache();
        GpSetDevice(&dev);
    }
    void TearDown() override {
        GpSetDevice(nullptr);
        BossFixture::TearDown();
    }
    Boss11* Make() {
        auto* boss = new Boss11;
        EXPECT_EQ(holder->AddChildLayer0(boss, 0), 0);
        Frame(); // running from here on
        bosstest::Calls().clear();
        return boss;
    }
    static void Main(Boss11* boss, int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            boss->DispatchEvent(SProc::EVENT_MAIN, 0);
    }
    // Emitters taken so far (the test never runs the kernel's disposal).
    int32_t Taken() { return start - EShotGenPool()->FreeCount(); }
    void CountFrom() { start = EShotGenPool()->FreeCount(); }
    // One hit past the phase's hit points (with no player in, hits count three quarters).
    static void BreakPhase(Boss11* boss) { boss->Damage(2 * boss->GetHp(), nullptr, nullptr); }
    // The weapon parts retired, so that only the body's patterns fire.
    static void RetireWeapons(Boss11* boss) {
        for (int32_t slot = 1; slot <= 6; ++slot)
            boss->GetPart(slot)->SetState(Boss11Part::kRetired);
    }

    plat::RecordingDevice dev;
    int32_t start = 0;
};

TEST_F(Boss11Test, InstallRegistersTheMidBossAndInitWaitsInTheEntrance) {
    EXPECT_NE(GetStageActorFactory(StageActor::Boss11), nullptr);
    Boss11* boss = Make();
    EXPECT_EQ(boss->GetState(), BossBase::kEntrance);
    EXPECT_EQ(boss->GetKind(), BossBase::kMidBoss);
    EXPECT_EQ(ps->bossId, 0);
    EXPECT_TRUE(Boss11Probe(*boss).IsShown());
    EXPECT_TRUE(Boss11Probe(*boss).IsIntro());
    EXPECT_FLOAT_EQ(Boss11Probe(*boss).GetPos().y, 370.0f);
    EXPECT_EQ(BossBaseProbe(*boss).GetTimeLimit(), Boss11::kTimeLimit);
    for (int32_t slot = 0; slot < Boss11::kParts; ++slot) {
        ASSERT_NE(boss->GetPart(slot), nullptr);
        EXPECT_FALSE(BossPartProbe(*boss->GetPart(slot)).IsHitEnabled());
    }
    // The core adopted the other eight parts.
    EXPECT_EQ(boss->GetPart(0)->CountChildren(), 8);
}

TEST_F(Boss11Test, EntranceLasts360UpdatesWithItsTurnWhooshesAndPuffs) {
    Boss11* boss = Make();
    int32_t frameOfMotion1 = -1, puffsAt170 = -1;
    for (int32_t k = 0; k < 360; ++k) {
        Main(boss);
        EXPECT_EQ(boss->GetState(), BossBase::kEntrance) << k;
        if (frameOfMotion1 < 0 && Boss11Probe(*boss).GetMotion()->GetMotion() == 1)
            frameOfMotion1 = k;
        EXPECT_EQ(Boss11Probe(*boss).IsIntro(), k < 180) << k;
        if (k == 170) puffsAt170 = Boss11Probe(*boss).GetPuffList().GetCount();
        if (k == 169) {
            EXPECT_EQ(Boss11Probe(*boss).GetPuffList().GetCount(), 0);
        }
    }
    EXPECT_EQ(frameOfMotion1, 180);
    EXPECT_EQ(puffsAt170, 10);
    // Six turns with a whoosh each time the body has turned half a turn since the last
    // one; the lag of the frame steps adds up to one half turn fewer than twelve.
    EXPECT_EQ(Count("se 102"), 11);
    EXPECT_EQ(Count("se 103"), 1);
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeTimer(), -1);
    Main(boss); // k = 360
    EXPECT_EQ(boss->GetState(), BossBase::kFight);
    EXPECT_EQ(Boss11Probe(*boss).GetPattern(), 0);
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeTimer(), 0);
    EXPECT_EQ(Boss11Probe(*boss).GetMotion()->GetMotion(), 2);
    EXPECT_FLOAT_EQ(Boss11Probe(*boss).GetPos().y, -420.0f);
    EXPECT_TRUE(BossPartProbe(*boss->GetPart(0)).IsHitEnabled());
    EXPECT_TRUE(BossPartProbe(*boss->GetPart(8)).IsHitEnabled());
}

TEST_F(Boss11Test, DescentSweepsEveryEightFramesThenHoversOnFourPorts) {
    Boss11* boss = Make();
    Main(boss, 361);
    CountFrom();
    std::vector<int32_t> shotFrames;
    for (int32_t n = 1; n <= 520; ++n) {
        const int32_t before = Taken();
        Main(boss);
        if (Taken() != before) shotFrames.push_back(n);
        if (n == 450) {
            EXPECT_EQ(Boss11Probe(*boss).GetPattern(), 0);
        }
    }
    EXPECT_EQ(Boss11Probe(*boss).GetPattern(), 1);
    EXPECT_EQ(Boss11Probe(*boss).GetMovePhase(), 1);
    // 50 barrel shots at fight updates 8, 16, ... 400, then one four-port salvo.
    ASSERT_EQ(shotFrames.size(), 51u);
    EXPECT_EQ(shotFrames.front(), 8);
    EXPECT_EQ(shotFrames[49], 400);
    EXPECT_EQ(shotFrames[50], 451 + 60);
    EXPECT_EQ(Taken(), 54);
    // Pattern 1 woke one weapon part a side, the turrets first.
    EXPECT_EQ(boss->GetPart(3)->GetState(), Boss11Part::kActive);
    EXPECT_EQ(boss->GetPart(4)->GetState(), Boss11Part::kActive);
    EXPECT_EQ(boss->GetPart(5)->GetState(), Boss11Part::kDormant);
}

TEST_F(Boss11Test, BreaksShakeThenMoveToTheNextPatternAndTheThirdDestroys) {
    Boss11* boss = Make();
    Main(boss, 361);
    BreakPhase(boss); // during the descent: pattern 1 never starts
    EXPECT_EQ(boss->GetState(), BossBase::kBreak);
    EXPECT_EQ(Boss11Probe(*boss).GetBreakCount(), 1);
    EXPECT_EQ(boss->GetPart(0)->GetState(), Boss11Part::kBroken);
    CountFrom();
    boss->FireTama(&Boss11Probe(*boss).GetPos().x, 0, 0.0f);
    EXPECT_EQ(Taken(), 0) << "no shot outside the fight";
    Main(boss, 180);
    EXPECT_EQ(boss->GetState(), BossBase::kBreak);
    Main(boss);
    EXPECT_EQ(boss->GetState(), BossBase::kFight);
    EXPECT_EQ(Boss11Probe(*boss).GetPattern(), 2);
    EXPECT_EQ(boss->GetPart(0)->GetState(), Boss11Part::kActive);

    // Pattern 2 fires all six on its first frame.
    CountFrom();
    Main(boss);
    EXPECT_EQ(Taken(), 6);

    BreakPhase(boss);
    Main(boss, 181);
    EXPECT_EQ(Boss11Probe(*boss).GetPattern(), 3);
    RetireWeapons(boss);
    CountFrom();
    std::vector<int32_t> spin;
    for (int32_t n = 1; n <= 62; ++n) {
        const int32_t before = Taken();
        Main(boss);
        if (Taken() != before) spin.push_back(n);
    }
    // The spin every 31 frames; with every weapon part out, the ports' final volley 60
    // frames after the first frame that found them gone.
    EXPECT_EQ(spin, (std::vector<int32_t>{31, 61, 62}));

    BreakPhase(boss);
    EXPECT_EQ(boss->GetState(), BossBase::kBreak);
    Main(boss);
    EXPECT_EQ(boss->GetState(), BossBase::kDestruction);
    EXPECT_EQ(ps->bossState, BossBase::kDestruction);
    for (int32_t slot = 0; slot < Boss11::kParts; ++slot)
        EXPECT_GE(boss->GetPart(slot)->GetState(), Boss11Part::kBreaking) << slot;
    // The finale starts at destruction frame 150, hides the body after its 181-update
    // charge and finishes it 350 updates later.
    Main(boss, 151);
    auto* finale = dynamic_cast<Boss11Finale*>(boss->GetAuxProcess());
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(Boss11FinaleProbe(*finale).GetState(), Boss11Finale::kCharge);
    Main(boss, 179);
    EXPECT_TRUE(Boss11Probe(*boss).IsShown());
    bosstest::Calls().clear();
    Main(boss);
    EXPECT_EQ(boss->GetState(), BossBase::kExit);
    EXPECT_FALSE(Boss11Probe(*boss).IsShown());
    EXPECT_EQ(Count("stop 98"), 1) << "the exit stops the broken parts' loop";
    Main(boss, 349);
    EXPECT_EQ(boss->GetState(), BossBase::kExit);
    Main(boss);
    EXPECT_EQ(boss->GetState(), BossBase::kFinished);
}

TEST_F(Boss11Test, PatternTwoInPlayModeTwoLeavesOutTheCrossedPair) {
    ps->playMode = kPlayModeEasy;
    Boss11* boss = Make();
    Main(boss, 361);
    BreakPhase(boss);
    Main(boss, 181);
    ASSERT_EQ(Boss11Probe(*boss).GetPattern(), 2);
    RetireWeapons(boss);
    CountFrom();
    Main(boss);
    EXPECT_EQ(Taken(), 4);
    Main(boss, 119);
    EXPECT_EQ(Taken(), 4);
    Main(boss);
    EXPECT_EQ(Taken(), 8);
}

TEST_F(Boss11Test, EscapeAfterTheTimeLimitDestroysWithoutTheLastBreak) {
    Join(0); // the escape timer runs only while someone can be targeted
    Boss11* boss = Make();
    Main(boss, 361);
    boss->SetTimeLimit(1);
    int32_t n = 0;
    while (boss->GetState() == BossBase::kFight && n < 4000) {
        Main(boss);
        ++n;
    }
    EXPECT_EQ(boss->GetState(), BossBase::kDestruction);
    EXPECT_EQ(Boss11Probe(*boss).GetBreakCount(), 0);
    // Two frames for the limit to run out and the timer to arm, then 1800 + 2 counted.
    EXPECT_NEAR(n, 1804, 2);
}

TEST(Boss11Angles, TurnDeltaAndAimAngleKnownAnswers) {
    struct Row {
        float from, to, delta;
    };
    const Row rows[] = {{0.95f, 0.05f, 0.1f}, {0.05f, 0.95f, -0.1f}, {0.0f, 0.25f, 0.25f},
                        {0.3f, 0.3f, 0.0f},   {0.0f, 0.5f, 0.5f},    {0.7f, 0.2f, 0.5f}};
    for (const Row& r : rows) {
        const float d = Boss11::TurnDelta(r.from, r.to);
        EXPECT_FALSE(std::isnan(d));
        EXPECT_NEAR(std::fabs(d), std::fabs(r.delta), 1e-4f) << r.from << " " << r.to;
        if (std::fabs(r.delta) < 0.49f) {
            EXPECT_NEAR(d, r.delta, 1e-4f);
        }
    }
    // Equal angles never give NaN, whatever the rounding of the dot product.
    for (int32_t i = 0; i < 1000; ++i) {
        const float a = static_cast<float>(i) * 0.001237f;
        EXPECT_FALSE(std::isnan(Boss11::TurnDelta(a, a))) << a;
    }
    const SVec4 at(0, 0, 0, 1), below(0, 100, 0, 1), right(100, 0, 0, 1);
    EXPECT_NEAR(Boss11::AimAngle(&at, &below), 0.0f, 1e-5f);
    EXPECT_NEAR(Boss11::AimAngle(&at, &right), 0.25f, 1e-5f);
}

TEST_F(Boss11Test, ASweepAimedStraightAtTheTargetTurnsPastItByAFifth) {
    Boss11* boss = Make();
    Main(boss, 361);
    // No player: the barrel aims at the bottom centre, straight down from the field's
    // middle (d = 0), and sweeps +0.2 turn in 20 steps before turning back.
    float peak = 0.0f;
    for (int32_t n = 0; n < 30; ++n) {
        Main(boss);
        peak = std::max(peak, Boss11Probe(*boss).GetBarrelAngle());
    }
    EXPECT_NEAR(peak, 0.2f, 0.011f);
}

TEST_F(Boss11Test, PlumesGrowToTheirLimitAndShrinkAwayAfterTheEntrance) {
    Boss11* boss = Make();
    SGpObj_PrimD* prim = Boss11Probe(*boss).GetPlumePrim();
    ASSERT_EQ(prim->GetVertexCount(), Boss11::kPlumeVertices);
    boss->DrawPlumes();
    EXPECT_EQ(prim->GetDrawCount(), 0) << "one point a plume draws nothing";
    boss->DrawPlumes();
    EXPECT_EQ(prim->GetDrawCount(), 2 * (4 + 4));
    for (int32_t i = 0; i < 30; ++i)
        boss->DrawPlumes();
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeList(0).GetCount(), 21);
    EXPECT_EQ(prim->GetDrawCount(), 2 * 84);
    EXPECT_LE(prim->GetCurVertex(), Boss11::kPlumeVertices);
    // One random draw a plume while the draw list runs.
    const uint32_t before = RandState();
    boss->DrawPlumes();
    EXPECT_EQ(efxtest::DrawsBetween(before, RandState()), 2);

    Main(boss, 361);
    ASSERT_EQ(Boss11Probe(*boss).GetPlumeTimer(), 0);
    for (int32_t t = 0; t < 120; ++t)
        boss->DrawPlumes();
    EXPECT_GT(Boss11Probe(*boss).GetPlumeList(0).GetCount(), 0);
    boss->DrawPlumes(); // timer 120: width 0, both lists emptied
    EXPECT_FLOAT_EQ(Boss11Probe(*boss).GetPlumeWidth(), 0.0f);
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeList(0).GetCount(), 0);
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeList(1).GetCount(), 0);
    boss->DrawPlumes();
    EXPECT_EQ(prim->GetDrawCount(), 0);
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeTimer(), 121);
}

// With 21 points a plume (ages 1 to 21) the ribbons fade from white to clear blue: a point
// of age a has the factor f = (20 - a) / 19 as red, green and half the opacity, blue 1; the
// oldest's negative factor is packed as 0. The cores run from white at half opacity to
// clear blue. Each ribbon point sinks 15 (or 20) units a frame of its age.
TEST_F(Boss11Test, PlumeRibbonsFadeByTheAgeOfTheirPoints) {
    Boss11* boss = Make();
    for (int32_t i = 0; i < 25; ++i)
        boss->DrawPlumes();
    ASSERT_EQ(Boss11Probe(*boss).GetPlumeList(0).GetCount(), 21);
    EXPECT_EQ(static_cast<const PlumePoint*>(Boss11Probe(*boss).GetPlumeList(0).GetTail())->age,
              21);
    const std::vector<SGpVertexD>& v =
        SGpObj_PrimIndexedProbe(*Boss11Probe(*boss).GetPlumePrim()).GetVertices();
    // Both plumes' cores (4 quads each), then plume 0's ribbons: 4 quads a pair of points,
    // newest first, each quad the two points and their clear side copies.
    const int32_t ribbons = 2 * 4 * 4;
    auto pair = [&](int32_t i, int32_t quad, int32_t corner) {
        return ribbons + 16 * i + 4 * quad + corner;
    };
    struct Row {
        const char* what;
        int32_t vertex;
        uint32_t colour;
    };
    const Row rows[] = {
        {"core at the nozzle", 0, 0x80FFFFFFu},
        {"core side copy", 1, 0},
        {"core far end", 2, 0x000000FFu},
        {"age 1", pair(0, 0, 0), 0x80FFFFFFu},
        {"age 2: f = 18/19", pair(0, 0, 2), 0x79F2F2FFu},
        {"ribbon side copy", pair(0, 0, 3), 0},
        {"age 11: f = 9/19", pair(9, 3, 2), 0x3C7979FFu},
        {"age 20: f = 0", pair(19, 0, 0), 0x000000FFu},
        {"age 21: f < 0 packed as 0", pair(19, 0, 2), 0x000000FFu},
    };
    for (const Row& r : rows) {
        ASSERT_LT(size_t(r.vertex), v.size()) << r.what;
        EXPECT_EQ(v[size_t(r.vertex)].colour, r.colour) << r.what;
    }
    const float nozzle = v[0].y;
    EXPECT_FLOAT_EQ(v[size_t(pair(0, 0, 0))].y, nozzle);
    EXPECT_FLOAT_EQ(v[size_t(pair(0, 0, 2))].y, nozzle + 15.0f);
    EXPECT_FLOAT_EQ(v[size_t(pair(0, 1, 2))].y, nozzle + 20.0f);
    EXPECT_FLOAT_EQ(v[size_t(pair(19, 1, 2))].y, nozzle + 20.0f * 20.0f);

    // A broken part puts its plume out for good: slot 5 holds plume 0, slot 4 plume 1.
    boss->GetPart(5)->SetState(Boss11Part::kBroken);
    boss->DrawPlumes();
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeList(0).GetCount(), 0);
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeList(1).GetCount(), 21);
    EXPECT_EQ(Boss11Probe(*boss).GetPlumePrim()->GetDrawCount(), 84);
}

// While the game is paused the plumes stand still: no point is made, none ages or dies, no
// random number is drawn, the shrinking does not go on and the last geometry stays.
TEST_F(Boss11Test, WhilePausedNoPlumePointAgesAndTheLastGeometryStays) {
    Boss11* boss = Make();
    game->SetSceneId(9);
    Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 0; };
    struct Snapshot {
        int32_t count[2], headAge[2], tailAge[2], drawCount, timer;
        float width;
        uint32_t rand;
        std::vector<SGpVertexD> vertices;
    };
    auto take = [&] {
        Snapshot s{};
        for (int32_t w = 0; w < 2; ++w) {
            const SList& l = Boss11Probe(*boss).GetPlumeList(w);
            s.count[w] = l.GetCount();
            s.headAge[w] = l.GetHead() ? static_cast<const PlumePoint*>(l.GetHead())->age : -1;
            s.tailAge[w] = l.GetTail() ? static_cast<const PlumePoint*>(l.GetTail())->age : -1;
        }
        s.drawCount = Boss11Probe(*boss).GetPlumePrim()->GetDrawCount();
        s.timer = Boss11Probe(*boss).GetPlumeTimer();
        s.width = Boss11Probe(*boss).GetPlumeWidth();
        s.rand = RandState();
        s.vertices = SGpObj_PrimIndexedProbe(*Boss11Probe(*boss).GetPlumePrim()).GetVertices();
        return s;
    };
    auto same = [](const Snapshot& a, const Snapshot& b) {
        for (int32_t w = 0; w < 2; ++w)
            if (a.count[w] != b.count[w] || a.headAge[w] != b.headAge[w] ||
                a.tailAge[w] != b.tailAge[w])
                return false;
        return a.drawCount == b.drawCount && a.timer == b.timer && a.width == b.width &&
               a.rand == b.rand && a.vertices.size() == b.vertices.size() &&
               std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(),
                          [](const SGpVertexD& p, const SGpVertexD& q) {
                              return p.x == q.x && p.y == q.y && p.z == q.z && p.colour == q.colour;
                          });
    };
    auto pause = [&] {
        gametest::SetStart(Game::GetPadRaw(0), true);
        Frame();
        gametest::SetStart(Game::GetPadRaw(0), false);
    };
    for (int32_t i = 0; i < 6; ++i)
        boss->DrawPlumes();
    pause();
    ASSERT_TRUE(game->IsPaused());
    const Snapshot burning = take();
    ASSERT_EQ(burning.count[0], 6);
    ASSERT_EQ(burning.tailAge[0], 6);
    for (int32_t i = 0; i < 30; ++i)
        boss->DrawPlumes();
    EXPECT_TRUE(same(burning, take())) << "burning";

    // Resumed, the plumes go on from where they stood.
    for (int32_t i = 0;
         i < 100 && GameProbe(*game).GetPauseMenu()->GetMenuState() != PauseMenu::kOpen; ++i)
        Frame();
    pause(); // START on the pause page resumes once the menu has closed
    for (int32_t i = 0; i < 100 && game->IsPaused(); ++i)
        Frame();
    ASSERT_FALSE(game->IsPaused());
    boss->DrawPlumes();
    EXPECT_EQ(Boss11Probe(*boss).GetPlumeList(0).GetCount(), 7);
    EXPECT_EQ(static_cast<const PlumePoint*>(Boss11Probe(*boss).GetPlumeList(0).GetTail())->age, 7);

    Main(boss, 361);
    ASSERT_EQ(Boss11Probe(*boss).GetPlumeTimer(), 0);
    for (int32_t i = 0; i < 30; ++i)
        boss->DrawPlumes();
    pause();
    ASSERT_TRUE(game->IsPaused());
    const Snapshot shrinking = take();
    ASSERT_EQ(shrinking.timer, 30);
    for (int32_t i = 0; i < 30; ++i)
        boss->DrawPlumes();
    EXPECT_TRUE(same(shrinking, take())) << "shrinking";
}

TEST_F(Boss11Test, PartFxDrawsItsRandomNumbersInAFixedCount) {
    const SVec4 at(0, 0, 0, 1), none(0, 0, 0, 0);
    struct Row {
        const char* what;
        void (*call)(const SVec4*, const SVec4*);
        int32_t draws;
    };
    const Row rows[] = {
        {"explosion 0", [](const SVec4* p, const SVec4*) { PartFx::Explosion(p, 0); }, 2},
        // Each smoke puff: six draws and one for its random start phase.
        {"explosion 3", [](const SVec4* p, const SVec4*) { PartFx::Explosion(p, 3); }, 2 + 3 * 7},
        {"fireball", [](const SVec4* p, const SVec4*) { PartFx::Fireball(p, 1.0f); }, 5},
        {"streak", [](const SVec4* p, const SVec4* o) { PartFx::Streak(p, o, 360, 20, false); }, 6},
    };
    for (const Row& r : rows) {
        const uint32_t before = RandState();
        r.call(&at, &none);
        EXPECT_EQ(efxtest::DrawsBetween(before, RandState()), r.draws) << r.what;
    }
    // Sparks: one draw, or nine when the draw falls outside 0.05..0.95.
    for (int32_t i = 0; i < 50; ++i) {
        const uint32_t before = RandState();
        PartFx::Sparks(i & 1, &at);
        const int32_t n = efxtest::DrawsBetween(before, RandState());
        EXPECT_TRUE(n == 1 || n == 9) << n;
    }
}

} // namespace

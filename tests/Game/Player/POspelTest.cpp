/*
 * Drives OSPEL frame by frame through the fixture's buttons and checks her turning, her two
 * shooting modes and her time-stop bomb. The arithmetic helpers are called directly; the rest
 * presses buttons, steps, and reads the result through probes or by counting lines in the
 * fixture's log. Because the counts run since the last clear, a test clears the log just before
 * the stretch it measures. The bomb tests begin at the press and count frames from there, while
 * the last one runs a conductor in a child set of its own.
 */
#include "Game/Player/OspelTimeStop.h"
#include "tests/Game/Player/ChildSet64Probe.h"
#include "tests/Game/Player/OspelFixture.h"
#include "tests/Game/Player/OspelOptionProbe.h"
#include "tests/Game/Player/OspelTimeStopProbe.h"
#include "tests/Game/Player/POspelProbe.h"
#include "tests/Game/Player/VelnoOspelProbe.h"

#include <gtest/gtest.h>

namespace ospeltest {
namespace {

TEST(POspelTurning, EasingTakesTheShorterWayAndAHalfTurnTheNegativeOne) {
    // 0.9 to 0.1: d = +0.2 across 0, one eighth of it a step.
    EXPECT_NEAR(POspel::EaseAngle(0.9f, 0.1f), 0.925f, 1e-6f);
    // A gap of exactly half a turn counts as -0.5 from either end, so the step is -0.5 / 8 =
    // -0.0625: 0 goes to -0.0625 and 0.5 goes to 0.4375.
    EXPECT_NEAR(POspel::EaseAngle(0.0f, 0.5f), -0.0625f, 1e-6f);
    EXPECT_NEAR(POspel::EaseAngle(0.5f, 0.0f), 0.4375f, 1e-6f);
    // A step below 1/1200 turn lands on the target.
    EXPECT_EQ(POspel::EaseAngle(0.25f, 0.256f), 0.256f);
    // The current angle loses its whole turns first.
    EXPECT_NEAR(POspel::EaseAngle(2.0f, 0.25f), 0.03125f, 1e-6f);
    // Snapping picks 0 or a half turn, whichever is nearer. The tie at 0.25 goes to 0, and -0.4
    // gives +0.5, not -0.5.
    EXPECT_EQ(POspel::SnapAngle(0.3f), 0.5f);
    EXPECT_EQ(POspel::SnapAngle(0.25f), 0.0f);
    EXPECT_EQ(POspel::SnapAngle(-0.4f), 0.5f);
    // The radius moves one unit a call toward 50 from either side and rests there.
    EXPECT_EQ(POspel::RelaxRadius(30.0f), 31.0f);
    EXPECT_EQ(POspel::RelaxRadius(60.0f), 59.0f);
    EXPECT_EQ(POspel::RelaxRadius(50.0f), 50.0f);
}

class POspelTest : public OspelFixture {};

TEST_F(POspelTest, DirectionsSetCodeAndTargetAngle) {
    POspel* p = Ospel();
    ASSERT_NE(p, nullptr);
    struct Row {
        int32_t left, right, up, down, code;
        float angle;
    };
    // Codes follow a numeric keypad and angles are in turns with y growing downward, so right is
    // 0, down 0.25, left 0.5 and up 0.75. The last row holds right and down, which the check after
    // the loop relies on.
    const Row rows[] = {
        {1, 0, 1, 0, 7, 0.625f}, {1, 0, 0, 0, 4, 0.5f},   {1, 0, 0, 1, 1, 0.375f},
        {0, 0, 1, 0, 8, 0.75f},  {0, 0, 0, 1, 2, 0.25f},  {0, 1, 1, 0, 9, 0.875f},
        {0, 1, 0, 0, 6, 0.0f},   {0, 1, 0, 1, 3, 0.125f},
    };
    for (const Row& r : rows) {
        Set(0, Player::kLeft, r.left);
        Set(0, Player::kRight, r.right);
        Set(0, Player::kUp, r.up);
        Set(0, Player::kDown, r.down);
        Step();
        EXPECT_EQ(p->GetDirectionCode(), r.code);
        EXPECT_FLOAT_EQ(POspelProbe(*p).GetTargetAngle(), r.angle) << r.code;
    }
    // Still: the code stays.
    Set(0, Player::kRight, 0);
    Set(0, Player::kDown, 0);
    Step();
    EXPECT_EQ(p->GetDirectionCode(), 3);
}

TEST_F(POspelTest, FamiliarModeStartsAtTwentyFramesAndOrdersEveryThirdFrame) {
    POspel* p = Ospel();
    ASSERT_NE(p, nullptr);
    Set(0, Player::kShot, true);
    // Twenty held frames, 0 to 19, still give the plain mode; the step after the loop is the 21st
    // and switches.
    for (int32_t i = 0; i < 20; ++i) {
        Step();
        ASSERT_EQ(p->GetAttackMode(), Player::kShooting) << i;
    }
    Step();
    EXPECT_EQ(p->GetAttackMode(), Player::kVelnoAttack);
    EXPECT_EQ(OspelOptionProbe(*POspelProbe(*p).GetOption(0)).GetMode(), 1);
    Log().clear();
    // Nine frames at one order every third frame give three order sounds, wherever in the cycle
    // the count begins.
    Step(9);
    EXPECT_EQ(Count("se 45 65536 0"), 3);
    // Two darts an order while the pool lasts.
    EXPECT_EQ(VelnoOspelProbe(*Familiar(p)).LiveDarts() % 2, 0);
    // Zero darts would pass the even-number check above, so this one makes sure some were thrown.
    EXPECT_GT(VelnoOspelProbe(*Familiar(p)).LiveDarts(), 0);
    Set(0, Player::kShot, false);
    Step(2);
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(OspelOptionProbe(*POspelProbe(*p).GetOption(0)).GetMode(), 0);
}

TEST_F(POspelTest, SecondVariantLinesTheOptionsUpInFamiliarMode) {
    for (int32_t variant = 0; variant < 2; ++variant) {
        POspel* p = Ospel(variant);
        ASSERT_NE(p, nullptr);
        Set(0, Player::kShot, true);
        Step(22);
        ASSERT_EQ(p->GetAttackMode(), Player::kVelnoAttack);
        Set(0, Player::kRight, true);
        // Easing by an eighth of the gap covers even a half turn within 34 steps, so 60 frames
        // leave the options settled before their positions are compared.
        Step(60);
        EXPECT_FLOAT_EQ(POspelProbe(*p).GetTargetAngle(), variant == 1 ? -0.25f : 0.0f);
        // Variant 0 keeps them horizontal and its options never turn their models.
        const SVec4* at = p->GetOptionPositions();
        if (variant == 0) {
            EXPECT_NEAR(at[0].y, at[1].y, 1e-3f);
            EXPECT_EQ(OspelOptionProbe(*POspelProbe(*p).GetOption(0)).GetFacing(), 0.0f);
        } else {
            // A target of -0.25 is straight up, so the options share an x; variant 0 rests at 0
            // and they share a y instead.
            EXPECT_NEAR(at[0].x, at[1].x, 1e-3f);
            EXPECT_NE(OspelOptionProbe(*POspelProbe(*p).GetOption(0)).GetFacing(), 0.0f);
        }
        Set(0, Player::kShot, false);
        Set(0, Player::kRight, false);
        Step(2);
    }
}

// The bomb from the press frame on: step n is the nth frame after it.
class POspelBombTest : public OspelFixture {
protected:
    // Gives her two bombs so that the press leaves one, and clears the log before the tap so that
    // counts cover the whole bomb. Answers null when there is no player, which callers must check.
    POspel* Bombing() {
        POspel* p = Ospel();
        if (!p) return nullptr;
        p->GetStatus()->stock = 2;
        Log().clear();
        Tap(Player::kBomb);
        return p;
    }
};

TEST_F(POspelBombTest, TimeStopsFromStep156ToStep456AndEndsOn457) {
    POspel* p = Bombing();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetAttackMode(), Player::kBombing);
    EXPECT_EQ(p->GetStatus()->stock, 1);
    // Her conductor leads set B and has thrown its first streak.
    EXPECT_NE(
        dynamic_cast<OspelTimeStop*>(ChildSet64Probe(*POspelProbe(*p).GetBombSet()).GetSlot(0)),
        nullptr);
    for (int32_t step = 1; step <= 457; ++step) {
        Step();
        const bool stopped = step >= 156 && step <= 456;
        // An ASSERT, so a shifted boundary stops at the first wrong frame instead of failing on
        // every later one.
        ASSERT_EQ(game->IsTimeStopped(), stopped) << step;
    }
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(Count("music pause"), 1);
    EXPECT_EQ(Count("music resume"), 1);
    EXPECT_EQ(Count("temp 98 0"), 1);
    EXPECT_EQ(Count("volume 117"), 1);
    EXPECT_EQ(Count("stop 118"), 1);
    EXPECT_EQ(ChildSet64Probe(*POspelProbe(*p).GetBombSet()).GetCount(), 0);
}

TEST_F(POspelBombTest, StopShotsFireOnThePressAndEveryThirdFrame) {
    POspel* p = Bombing();
    ASSERT_NE(p, nullptr);
    Step(200);
    ASSERT_TRUE(game->IsTimeStopped());
    Log().clear();
    Set(0, Player::kShot, true);
    std::vector<int32_t> fired;
    // Fourteen frames run past 12, where a fifth shot would fall, so the list also shows that one
    // press yields four shots even while the button stays down. Frames 200 to 214 all lie inside
    // the time stop.
    for (int32_t f = 0; f < 14; ++f) {
        const int32_t before = Count("se 14 65536 0");
        Step();
        if (Count("se 14 65536 0") > before) fired.push_back(f);
    }
    EXPECT_EQ(fired, (std::vector<int32_t>{0, 3, 6, 9}));
}

TEST_F(POspelBombTest, HoldEndsTheBombInEveryPhaseAndPairsTheMusic) {
    // Step 100 comes before time stops at 156 and step 200 comes after it, so the music has been
    // paused in the second round alone.
    for (int32_t steps : {100, 200}) {
        POspel* p = Bombing();
        ASSERT_NE(p, nullptr);
        Step(steps);
        p->Hold();
        EXPECT_EQ(p->GetAttackMode(), Player::kShooting) << steps;
        EXPECT_FALSE(game->IsTimeStopped());
        EXPECT_EQ(ChildSet64Probe(*POspelProbe(*p).GetBombSet()).GetCount(), 0);
        EXPECT_EQ(Count("music pause"), Count("music resume")) << steps;
        EXPECT_EQ(Count("music pause"), steps > 155 ? 1 : 0);
        // Nothing is undone twice at the end.
        Step(400);
        // The 400 further frames reach 500 and 600, both beyond 457 where the bomb would have
        // ended by itself; a second resume would show here.
        EXPECT_EQ(Count("music resume"), steps > 155 ? 1 : 0);
        EXPECT_FALSE(game->IsTimeStopped());
        game->KillPlayer(0);
        host.RunFrames(1);
    }
}

// Here the player is removed in mid-bomb with no call to Hold, so her disposal has to restart time
// and music.
TEST_F(POspelBombTest, DisposalResumesTimeAndMusic) {
    POspel* p = Bombing();
    ASSERT_NE(p, nullptr);
    Step(200);
    ASSERT_TRUE(game->IsTimeStopped());
    game->KillPlayer(0);
    host.RunFrames(2);
    EXPECT_FALSE(game->IsTimeStopped());
    EXPECT_EQ(Count("music resume"), 1);
}

TEST_F(POspelBombTest, ConductorPlaysItsTimeline) {
    POspel* p = Ospel();
    ASSERT_NE(p, nullptr);
    ChildSet64 set;
    OspelTimeStop* stop = OspelTimeStop::Create(&set, p);
    ASSERT_NE(stop, nullptr);
    const int32_t* gather = OspelTimeStopProbe(*stop).GetGatherFlag();
    int32_t streaks = 0;
    std::vector<int32_t> changes; // the frames its phase moved on
    for (int32_t frame = 1; frame <= 113; ++frame) {
        // Count and phase are read before the update, so the differences below belong to this
        // frame.
        const int32_t before = ChildSet64Probe(set).GetCount(),
                      phase = OspelTimeStopProbe(*stop).GetPhase();
        set.UpdateAll();
        // Counting stops at 51 because later phases add children of other kinds to the same set.
        if (frame <= 51) streaks += ChildSet64Probe(set).GetCount() - before;
        if (OspelTimeStopProbe(*stop).GetPhase() != phase) changes.push_back(frame);
        EXPECT_EQ(*gather, frame >= 92 ? 1 : 0) << frame;
    }
    // Streaks to 51, the gathering from 92, the disc on 102, the flash on 112, the wave and
    // burst on 113.
    EXPECT_EQ(changes, (std::vector<int32_t>{51, 91, 101, 102, 111, 112, 113}));
    EXPECT_EQ(streaks, 51);
    EXPECT_EQ(OspelTimeStopProbe(*stop).GetPhase(), 7);
    Log().clear();
    set.UpdateAll(); // frame 114: the closing voice and sound, and the conductor ends
    EXPECT_EQ(Count("se 69 65536 0"), 1);
    // Other effects may still be in the set, so each slot is searched for a conductor instead of
    // expecting an empty set.
    for (int32_t i = 0; i < ChildSet64::kSlots; ++i)
        EXPECT_EQ(dynamic_cast<OspelTimeStop*>(ChildSet64Probe(set).GetSlot(i)), nullptr);
}

} // namespace
} // namespace ospeltest

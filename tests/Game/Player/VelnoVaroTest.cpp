// VARO's familiar on a test VARO: the summon's frame-by-frame growth and its own attack
// order at frame 48, the facing's short arc, the target search and latch, the attack
// sounds by model frame, the release, the hit relay and a target killed under it.
#include "Game/Core/HudCalls.h"
#include "Game/Stage/TargetSearch.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Player/VaroFamiliarFixture.h"
#include "tests/Game/Player/VelnoVaroProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace playertest;
using namespace varotest;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class VelnoVaroTest : public VaroFamiliarFixture {};

TEST_F(VelnoVaroTest, InitLeavesItHiddenWithItsCircleOfGroupNine) {
    VelnoVaro* v = Familiar(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v->GetStateBlock(), VelnoVaro::kRest);
    EXPECT_FALSE(VelnoVaroProbe(*v).IsVisible());
    HitCircle* c = VelnoVaroProbe(*v).GetHitCircle();
    EXPECT_EQ(c->GetGroup(), VelnoVaro::kGroup);
    // The circle exists from the start but stays disabled until the familiar latches on to a
    // target, so a hidden familiar strikes nothing.
    EXPECT_TRUE(c->IsDisabled());
    EXPECT_EQ(c->GetTag(), uint32_t(kDamage0));
    EXPECT_EQ(c->GetHitInterval(), kInterval0 + 1);
    EXPECT_EQ(c->GetOwner(), v);
}

// The expected scales are built up here step by step instead of being read from a formula, so an
// error in one frame shows at that frame. The loop runs t = 0 to 47 and must stay in the summon
// state throughout; the next Step runs t = 48 and turns to the attack without any order from the
// player.
TEST_F(VelnoVaroTest, SummonGrowsFrameByFrameAndOrdersTheAttackAtFrame48) {
    VelnoVaro* v = Familiar(0);
    Log().clear();
    v->Command(VelnoVaro::kSummon, 0);
    EXPECT_TRUE(VelnoVaroProbe(*v).IsVisible());
    EXPECT_EQ(Count("se 52 65536 0"), 1);
    const float s = VelnoVaro::kBaseScale;
    float sx = s / 10.0f, sy = s / 10.0f;
    EXPECT_FLOAT_EQ(VelnoVaroProbe(*v).GetScaleX(), sx);
    for (int32_t t = 0; t < VelnoVaro::kSummonFrames; ++t) {
        ASSERT_EQ(VelnoVaroProbe(*v).GetFrameCounter(), t);
        Step();
        if (t < 19) {
            // Height grows first: nineteen steps (t 0 to 18) add 0.75 s to the starting 0.1 s,
            // giving 0.85 s, while the width stays at a tenth.
            sy = std::min(sy + s * 0.039473683f, s);
        } else if (t <= 38) {
            // Now the width catches up. It needs 0.9 s at s / 19 a frame and so is capped on the
            // 18th step, t = 36; the height lacks 0.15 s and is capped on the 9th, t = 27.
            sx = std::min(sx + s / 19.0f, s);
            sy = std::min(sy + s * 0.01754386f, s);
        } else {
            sx = sy = s;
        }
        ASSERT_NEAR(VelnoVaroProbe(*v).GetScaleX(), sx, 1e-5f) << "t " << t;
        ASSERT_NEAR(VelnoVaroProbe(*v).GetScaleY(), sy, 1e-5f) << "t " << t;
        // It rises from 64 (S - scale y) below its hover height.
        ASSERT_NEAR(VelnoVaroProbe(*v).GetPosition().y, 200.0f - 20.0f + 64.0f * (s - sy), 1e-3f);
        ASSERT_EQ(*v->GetStateBlock(), VelnoVaro::kSummon);
    }
    // In an undisturbed summon the ring lasts up to the attack order and goes with it.
    EXPECT_TRUE(VelnoVaroProbe(*v).GetSummonRing().active);
    Step(); // t = 48
    EXPECT_EQ(*v->GetStateBlock(), VelnoVaro::kAttack);
    EXPECT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kHover);
    EXPECT_FALSE(VelnoVaroProbe(*v).GetSummonRing().active);
    EXPECT_FLOAT_EQ(VelnoVaroProbe(*v).GetPosition().y, 180.0f);
}

TEST_F(VelnoVaroTest, FacingEasesAlongTheShortArcWithoutWrapping) {
    VelnoVaro* v = Familiar(0);
    struct Case {
        float facing, target, next;
    };
    const Case cases[] = {
        {0.2f, 0.4f, 0.22f},                        // near: plain easing
        {0.9f, 0.1f, 0.9f * (0.9f - 1.0f) + 0.01f}, // over the top, downwards
        {0.1f, 0.9f, 0.9f * (0.1f + 1.0f) + 0.09f}, // over the top, upwards
    };
    for (const Case& c : cases) {
        v->SetFacing(c.facing, c.target);
        v->HandleMain(0);
        EXPECT_NEAR(VelnoVaroProbe(*v).GetFacing(), c.next, 1e-6f)
            << c.facing << " -> " << c.target;
    }
}

TEST_F(VelnoVaroTest, OffScreenEdges) {
    struct Case {
        float x, y;
        bool off;
    };
    // With a margin of 20 the limits are 240 across and 300 down, and a point exactly on a limit
    // already counts as off.
    const Case cases[] = {{239.9f, 0, false}, {240, 0, true}, {-239.9f, 0, false}, {-240, 0, true},
                          {0, 299.9f, false}, {0, 300, true}, {0, -299.9f, false}, {0, -300, true}};
    for (const Case& c : cases)
        EXPECT_EQ(VelnoVaro::IsOffScreen(c.x, c.y, 20.0f), c.off) << c.x << ", " << c.y;
}

TEST_F(VelnoVaroTest, ChoosesOnlyEnemiesWhollyInsideItsRectangle) {
    VelnoVaro* v = Hunting(0);
    // From the hover point (0, 180): the nearer enemy pokes out of the rectangle's right
    // edge, the one touching the bottom edge from inside counts.
    HitCircle* poking = Enemy(225.0f, 180.0f, 20.0f);
    // Its distance from the hover point is about 237 against 225 for the poking one, so it is
    // chosen second best. Its lower edge is at 268 + 20 = 288, while the other's right edge is at
    // 225 + 20 = 245.
    HitCircle* touching = Enemy(-220.0f, 268.0f, 20.0f);
    HitCircle* far = Enemy(0.0f, -200.0f, 10.0f);
    host.RunFrames(1);
    const SVec4 hover(0.0f, 180.0f, 0.0f, 0.0f);
    // The general search does return the poking enemy, which shows that the rejection below comes
    // from the familiar's own rectangle.
    EXPECT_EQ(FindNearestTarget(&hover, nullptr, nullptr, 0), poking);
    v->AcquireTarget(nullptr);
    EXPECT_EQ(VelnoVaroProbe(*v).GetTarget(), touching);
    EXPECT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kSeek);
    // Each new search starts afresh: a disabled circle is passed over, then one flagged as no
    // target, and with none left the familiar falls back from seeking to hovering.
    touching->SetDisabled(1);
    v->AcquireTarget(nullptr);
    EXPECT_EQ(VelnoVaroProbe(*v).GetTarget(), far);
    far->SetUserWord(0, HitCircle::kNotATarget);
    v->AcquireTarget(nullptr);
    EXPECT_EQ(VelnoVaroProbe(*v).GetTarget(), nullptr);
    EXPECT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kHover);
}

TEST_F(VelnoVaroTest, LatchesWithinEightUnitsAndFliesBeyond) {
    struct Case {
        float dx, dy;
        bool latched;
    };
    // The reach is tested per axis and includes 8 itself: (8, -8) latches though it is about 11.3
    // away, while (9, 0) does not.
    const Case cases[] = {{8, -8, true}, {-5, 7, true}, {9, 0, false}, {0, -8.5f, false}};
    for (const Case& c : cases) {
        VelnoVaro* v = Hunting(0);
        HitCircle* e = Enemy(0.0f, 100.0f, 10.0f); // aim point (0, 130)
        host.RunFrames(1);
        v->AcquireTarget(nullptr);
        ASSERT_EQ(VelnoVaroProbe(*v).GetTarget(), e);
        // Placed after the target is taken, so the single Step below decides between latching and
        // flying from exactly this offset.
        v->SetPosition(c.dx, 130.0f + c.dy);
        Step();
        if (c.latched) {
            EXPECT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kStrike) << c.dx << ", " << c.dy;
            // Latching snaps it on to the aim point, 30 below the enemy, whereas the hit point is
            // the enemy's own centre. The circle is enabled in the same step.
            EXPECT_FLOAT_EQ(VelnoVaroProbe(*v).GetPosition().x, 0.0f);
            EXPECT_FLOAT_EQ(VelnoVaroProbe(*v).GetPosition().y, 130.0f);
            EXPECT_FLOAT_EQ(VelnoVaroProbe(*v).GetHitPoint().y, 100.0f);
            EXPECT_FALSE(VelnoVaroProbe(*v).GetHitCircle()->IsDisabled());
        } else {
            EXPECT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kSeek) << c.dx << ", " << c.dy;
            const float moved = std::hypot(VelnoVaroProbe(*v).GetPosition().x - c.dx,
                                           VelnoVaroProbe(*v).GetPosition().y - 130.0f - c.dy);
            // The flight step has a fixed length and is not cut to the distance left: from 9 away
            // it still covers 14.4.
            EXPECT_NEAR(moved, 14.4f, 1e-3f);
            EXPECT_TRUE(VelnoVaroProbe(*v).GetHitCircle()->IsDisabled());
        }
        // The old enemy is disabled so that the next case's familiar cannot choose it, and the
        // player is killed because each case makes a new one.
        e->SetDisabled(1);
        game->KillPlayer(0);
        host.RunFrames(3);
    }
}

TEST_F(VelnoVaroTest, AttackSoundsPlayOnTheirModelFrames) {
    struct Case {
        int32_t variant;
        int32_t se;
        std::set<int32_t> frames;
    };
    const Case cases[] = {{0, 59, {40, 110}}, {1, 60, {40, 70, 110}}};
    for (const Case& c : cases) {
        VelnoVaro* v = Hunting(c.variant);
        // Thirty above the familiar puts the aim point on the familiar itself, so it can latch
        // without a flight. No search is called here; its own steps find the enemy.
        HitCircle* e = Enemy(VelnoVaroProbe(*v).GetPosition().x,
                             VelnoVaroProbe(*v).GetPosition().y - 30.0f, 10.0f);
        host.RunFrames(1);
        std::set<int32_t> heard;
        const std::string se = "se " + std::to_string(c.se) + " 65536 0";
        for (int32_t i = 0; i < 140; ++i) {
            // The frame is read before the Step, since the motion may advance within it; a sound
            // is booked under the frame the Step began with.
            const auto frame = static_cast<int32_t>(VelnoVaroProbe(*v).GetMotion()->GetFrame());
            const int32_t before = Count(se);
            Step();
            if (Count(se) > before) heard.insert(frame);
        }
        EXPECT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kStrike);
        // Comparing whole sets catches a missing frame as well as an extra one. A sound repeated
        // on the same frame leaves a single entry and would go unnoticed.
        EXPECT_EQ(heard, c.frames) << "variant " << c.variant;
        e->SetDisabled(1);
        game->KillPlayer(0);
        host.RunFrames(3);
    }
}

TEST_F(VelnoVaroTest, ReleaseTakesFourteenFramesAndVariantOneKeepsToItsAnchor) {
    struct Case {
        int32_t variant;
        float hoverX;
    };
    for (const Case& c : {Case{0, 100.0f}, Case{1, 0.0f}}) {
        VelnoVaro* v = Hunting(c.variant);
        // The player is moved aside to tell the variants apart: 0 follows to x = 100, 1 stays
        // where it was summoned.
        Pos(player)[0] = 100.0f;
        Step(20);
        EXPECT_FLOAT_EQ(VelnoVaroProbe(*v).GetPosition().x, c.hoverX) << "variant " << c.variant;
        v->Command(VelnoVaro::kRelease, 0);
        const float s = VelnoVaro::kBaseScale;
        // The figure thins as it stretches. At k = 7 the width is s / 2 and the height 5 s; at k =
        // 13 the height would be about 8.4 s and is held at 8 s. It is still visible after these
        // thirteen steps and hidden by the fourteenth.
        for (int32_t k = 1; k < VelnoVaro::kReleaseFrames; ++k) {
            Step();
            ASSERT_TRUE(VelnoVaroProbe(*v).IsVisible()) << k;
            ASSERT_NEAR(VelnoVaroProbe(*v).GetScaleX(), float(14 - k) * s / 14.0f, 1e-5f);
            ASSERT_NEAR(VelnoVaroProbe(*v).GetScaleY(),
                        std::min(s + 8.0f * s * float(k) / 14.0f, 8.0f * s), 1e-5f);
        }
        Step();
        EXPECT_FALSE(VelnoVaroProbe(*v).IsVisible());
        EXPECT_EQ(VelnoVaroProbe(*v).GetTarget(), nullptr);
        game->KillPlayer(0);
        host.RunFrames(3);
    }
}

TEST_F(VelnoVaroTest, ReleasedMidSummonItStopsRisingAndTheRingRunsToFrame38) {
    VelnoVaro* v = Familiar(1);
    v->Command(VelnoVaro::kSummon, 0);
    // At this point the height is about 0.87 s, so the familiar would still be rising; an
    // unchanged y after the release therefore proves that the rise has stopped.
    Step(20);
    const float y = VelnoVaroProbe(*v).GetPosition().y;
    v->Command(VelnoVaro::kRelease, 0);
    Step(13);
    EXPECT_FLOAT_EQ(VelnoVaroProbe(*v).GetPosition().y, y);
    EXPECT_TRUE(VelnoVaroProbe(*v).IsVisible());
    EXPECT_TRUE(VelnoVaroProbe(*v).GetSummonRing().active); // t = 33
    // The figure and the ring end separately: the figure goes on the 14th step after the release,
    // the ring on the step that runs t = 38, ten frames sooner than in a full summon.
    Step();
    EXPECT_FALSE(VelnoVaroProbe(*v).IsVisible());
    Step(4);
    EXPECT_TRUE(VelnoVaroProbe(*v).GetSummonRing().active); // ran t = 37
    Step();
    EXPECT_FALSE(VelnoVaroProbe(*v).GetSummonRing().active);
}

TEST_F(VelnoVaroTest, TwoEnemiesInOneFrameBothTakeTheHitAndOneBurstIsSpawned) {
    VelnoVaro* v = Hunting(0);
    shottest::Target *a = nullptr, *b = nullptr;
    HitCircle* ea = Enemy(0.0f, 150.0f, 10.0f, &a);
    HitCircle* eb = Enemy(10.0f, 150.0f, 10.0f, &b);
    host.RunFrames(1);
    v->AcquireTarget(nullptr);
    Step(8);
    ASSERT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kStrike);
    // An arbitrary frame number, set so that the stamp left on both enemies can be recognised.
    game->GetPlayState()->stageFrame = 321;
    HitCircle* own = VelnoVaroProbe(*v).GetHitCircle();
    const int32_t streaks = EfxManProbe(*shots.efx).Streaks().Count();
    // Both contacts are reported by hand within one play frame. The same circle serves for both,
    // so its partner must be changed before each report.
    for (HitCircle* e : {ea, eb}) {
        own->SetPartner(e);
        v->HandleUser(HitCircle::kEventContact, EventArg(own));
    }
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(ea->GetHitFrame(), 321);
    EXPECT_EQ(eb->GetHitFrame(), 321);
    // Ten streaks make one burst; twenty would mean that the second enemy had set off its own.
    EXPECT_EQ(EfxManProbe(*shots.efx).Streaks().Count() - streaks, 10);
    // A disabled circle still relays, but bursts no more; nor does a second report in a
    // later frame of the same play frame.
    own->SetDisabled(1);
    // Moving on a frame rules out the limit of one burst per frame, so the disabled circle alone
    // accounts for the missing burst.
    game->GetPlayState()->stageFrame = 322;
    own->SetPartner(ea);
    v->HandleUser(HitCircle::kEventContact, EventArg(own));
    EXPECT_EQ(a->hits, 2);
    EXPECT_EQ(EfxManProbe(*shots.efx).Streaks().Count() - streaks, 10);
}

TEST_F(VelnoVaroTest, AKilledTargetIsDroppedAtTheNextMain) {
    VelnoVaro* v = Hunting(0);
    shottest::Target* t = nullptr;
    Enemy(0.0f, 150.0f, 10.0f, &t);
    host.RunFrames(1);
    Step(10);
    ASSERT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kStrike);
    // The enemy's circle is left enabled, so the familiar has to notice the owner's state to let
    // go.
    t->Kill(0);
    // The killed enemy is still readable in the next frame: its state says it is gone.
    Step();
    EXPECT_EQ(VelnoVaroProbe(*v).GetTarget(), nullptr);
    EXPECT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kHover);
    EXPECT_TRUE(VelnoVaroProbe(*v).GetHitCircle()->IsDisabled());
    // Further steps search again and must not pick up the dead enemy.
    Step(3);
    EXPECT_EQ(VelnoVaroProbe(*v).GetTarget(), nullptr);
}

TEST_F(VelnoVaroTest, CommandsRestAndCancelHideItAtOnce) {
    for (int32_t command : {VelnoVaro::kRest, VelnoVaro::kCancel}) {
        VelnoVaro* v = Hunting(0);
        HitCircle* e = Enemy(0.0f, 150.0f, 10.0f);
        host.RunFrames(1);
        Step(10);
        ASSERT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kStrike);
        // The checks follow without a Step, since these two orders skip the fourteen frames of a
        // release: figure, target and circle are dropped inside the call.
        v->Command(command, 0);
        EXPECT_FALSE(VelnoVaroProbe(*v).IsVisible());
        EXPECT_EQ(VelnoVaroProbe(*v).GetTarget(), nullptr);
        EXPECT_TRUE(VelnoVaroProbe(*v).GetHitCircle()->IsDisabled());
        EXPECT_EQ(*v->GetStateBlock(), command);
        e->SetDisabled(1);
        game->KillPlayer(0);
        host.RunFrames(3);
    }
}

TEST_F(VelnoVaroTest, WhilePausedNoSampleIsAddedAndTheRingsStopSpinning) {
    VelnoVaro* v = Hunting(0);
    HitCircle* e = Enemy(0.0f, 150.0f, 10.0f);
    host.RunFrames(1);
    Step(10);
    ASSERT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kStrike);
    ASSERT_TRUE(VelnoVaroProbe(*v).IsAttackMotionOn());
    // Where the model's blade and trail nodes were drawn.
    for (int32_t node : {33, 56, 82, 86})
        VelnoVaroProbe(*v).Model().GetFrame(node)->GetWorldMatrix()->SetTranslation(float(node),
                                                                                    120.0f, 100.0f);
    // Samples are taken by drawing, not by stepping: ten steps have passed, yet one Draw leaves a
    // count of 1.
    v->Draw();
    EXPECT_EQ(VelnoVaroProbe(*v).BladeSampleCount(), 1);
    EXPECT_EQ(VelnoVaroProbe(*v).TrailSampleCount(), 1);
    EXPECT_EQ(VelnoVaroProbe(*v).BladePrim(0).GetDrawCount(), 1);
    EXPECT_EQ(VelnoVaroProbe(*v).BladePrim(1).GetDrawCount(), 1);
    EXPECT_GT(VelnoVaroProbe(*v).TrailPrim().GetDrawCount(), 0);
    e->SetDisabled(1);
    game->KillPlayer(0);
    host.RunFrames(3);

    VelnoVaro* r = Familiar(1);
    r->Command(VelnoVaro::kSummon, 0);
    Step(3);
    const float spin = VelnoVaroProbe(*r).GetRingSpin();
    EXPECT_GT(spin, 0.0f);
    game->SetSceneId(9);
    // Side 0 alone is allowed to pause. Start is held for one frame and let go, so that the press
    // counts once.
    Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 0; };
    gametest::SetStart(Game::GetPadRaw(0), true);
    Frame();
    gametest::SetStart(Game::GetPadRaw(0), false);
    ASSERT_TRUE(game->IsPaused());
    // Read again after the pause has begun, because the spin may still have moved since the
    // earlier reading.
    const float paused = VelnoVaroProbe(*r).GetRingSpin();
    const int32_t t = VelnoVaroProbe(*r).GetFrameCounter();
    Step(3);
    EXPECT_EQ(VelnoVaroProbe(*r).GetFrameCounter(), t);
    EXPECT_FLOAT_EQ(VelnoVaroProbe(*r).GetRingSpin(), paused);
    // The blades and trail of a drawing while paused take no samples either.
    r->Draw();
    EXPECT_EQ(VelnoVaroProbe(*r).BladeSampleCount(), 0);
}

// Drawing without a device: the trail's ribbon and the rings' scales.

TEST(VelnoVaroTrail, NarrowsAndFadesAndPassesOverNearSamples) {
    LivePool<VelnoTrailSample> trail;
    trail.Pool().Resize(8);
    // Oldest first at the tail: x 0, 10, 11, 20, 30 (11 lies within 2 of 10).
    for (float x : {0.0f, 10.0f, 11.0f, 20.0f, 30.0f})
        trail.TakeFront()->point = SVec4(x, 0.0f, x, 0.0f);
    RibbonPoint points[8];
    // The ribbon runs from the newest sample to the oldest: 30, 20, 11, then 0, with 10 passed
    // over as too near 11.
    ASSERT_EQ(VelnoVaro::TrailRibbon(trail, points), 4);
    const float x[4] = {30, 20, 11, 0};
    // Width follows a sample's rank among all five, not its place in the ribbon. The skipped
    // sample still uses up rank 2, so the last point drops from 3 * 1.4 to 1.4. The opacities
    // behave alike, at 8 times the rank less 1: 39, 31, 23, then 7.
    const float width[4] = {5 * 1.4f, 4 * 1.4f, 3 * 1.4f, 1.4f};
    const uint32_t opacity[4] = {39, 31, 23, 7};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(points[i].x, x[i]);
        EXPECT_FLOAT_EQ(points[i].z, 30.0f); // every point at the newest depth
        EXPECT_FLOAT_EQ(points[i].halfWidth, width[i]);
        EXPECT_EQ(points[i].colour, opacity[i]);
    }
    trail.FreeAll();
    for (int32_t i = 0; i < 3; ++i)
        trail.TakeFront()->point = SVec4(float(i), 1.0f, 0.0f, 0.0f);
    // Samples at 2, 1 and 0 shrink to the newest alone, so whoever draws the ribbon must expect a
    // single point.
    EXPECT_EQ(VelnoVaro::TrailRibbon(trail, points), 1);
    trail.FreeAll();
}

TEST(VelnoVaroRings, LayerCountsAndScales) {
    // From frame 10 one layer is lost per frame until two remain, and that number then holds.
    EXPECT_EQ(VelnoVaro::RingLayerCount(10), 5);
    EXPECT_EQ(VelnoVaro::RingLayerCount(11), 4);
    EXPECT_EQ(VelnoVaro::RingLayerCount(12), 3);
    EXPECT_EQ(VelnoVaro::RingLayerCount(13), 2);
    EXPECT_EQ(VelnoVaro::RingLayerCount(500), 2);
    // Layer 0 shrinks to a tenth over frames 0..9, then is drawn at its size.
    EXPECT_FLOAT_EQ(VelnoVaro::RingLayerScale(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(VelnoVaro::RingLayerScale(9, 0), 0.1f);
    EXPECT_FLOAT_EQ(VelnoVaro::RingLayerScale(10, 0), 1.0f);
    // Layer k starts at 3 + 0.2 k and settles when t - k reaches 10.
    for (int32_t k = 1; k < 5; ++k) {
        // For these layers the scale is 3 - 0.2 (t - k). Layer 2 starts at 3.4, reaches 1.2 at t =
        // 11 and 1 at t = 12, so it settles without the jump that layer 0 makes from 0.1 to 1.
        EXPECT_FLOAT_EQ(VelnoVaro::RingLayerScale(0, k), 3.0f + 0.2f * float(k));
        EXPECT_FLOAT_EQ(VelnoVaro::RingLayerScale(k + 9, k), 1.2f);
        EXPECT_FLOAT_EQ(VelnoVaro::RingLayerScale(k + 10, k), 1.0f);
    }
}

} // namespace

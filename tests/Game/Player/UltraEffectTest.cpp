// The hi-tension display: the start and end timelines frame by frame (drawing, burst,
// sounds, modes), the start cut into an end, the rotations it draws, and when the shared
// loop sound may stop.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Player/SubProcFixture.h"
#include "tests/Game/Player/UltraEffectProbe.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace playertest;

namespace {

// Expected frame numbers here follow the order within one DrawStep: DRAW runs before MAIN, so what
// MAIN changes on frame n is first seen in the draw list on frame n + 1.
class UltraEffectTest : public SubProcFixture {
protected:
    // The player's real display, put in the place of the test one.
    UltraEffect* Real(TestCharacter* p) {
        UltraEffect* u = Sub<UltraEffect>(p, "UltraEffect");
        // EXPECT does not stop the test, so a display missing under that name is passed on as null
        // and then used by the caller.
        EXPECT_NE(u, nullptr);
        p->UseUltraEffect(u);
        return u;
    }
    int32_t Sparks() {
        int32_t n = 0;
        EfxManProbe(*efx).Sparks().ForEach([&](EfxSpark*) { ++n; });
        return n;
    }
    static bool Logged(const std::string& prefix) {
        // rfind from position 0 matches only at the start of a line. The log is cumulative, so a
        // sound stays found until the next Log().clear().
        return std::any_of(Log().begin(), Log().end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    bool Drawn(UltraEffect* u) const {
        // Copy 0 stands for all the copies. DrawStep empties the list first, so only the last
        // frame's entries count.
        return Entered(kPrioFieldAddLit, UltraEffectProbe(*u).GetCopyFrame(0));
    }
};

TEST_F(UltraEffectTest, TheStartGrowsBurstsAndFadesIntoHolding) {
    TestCharacter* p = Make(0);
    UltraEffect* u = Real(p);
    Pos(p)[0] = 30.0f;
    Pos(p)[1] = 120.0f;
    Srand(7);
    Log().clear();
    u->SetMode(1);
    for (int32_t frame = 1; frame <= 92; ++frame) {
        SCOPED_TRACE(frame);
        DrawStep(); // this frame's DRAW, then its MAIN
        // Frame 1's MAIN comes after its DRAW, so the first picture is on frame 2. Frame 91 is
        // still drawn although its MAIN then moves on to mode 2.
        EXPECT_EQ(Drawn(u), frame >= 2 && frame <= 91);
        if (frame == 1) {
            EXPECT_TRUE(Logged("se 89 ") && Logged("se 90 "));
            EXPECT_TRUE(u->IsActive());
        }
        if (frame == 6) {
            EXPECT_EQ(Sparks(), 0);
        }
        if (frame == 7) {
            const int32_t n = Sparks();
            // The burst comes whole on frame 7, with none on frame 6, and either count is
            // accepted.
            EXPECT_TRUE(n == 30 || n == 31) << n;
            EfxManProbe(*efx).Sparks().ForEach([](EfxSpark* s) {
                EXPECT_EQ(s->kind, 1);
                EXPECT_LT(std::hypot(s->position.x - 30.0f, s->position.y - 120.0f), 9.0f);
                EXPECT_GE(s->life, 40);
                EXPECT_LT(s->life, 60);
            });
        }
        if (frame == 61) {
            EXPECT_FLOAT_EQ(UltraEffectProbe(*u).GetScale(), 2.45f);
            // 30/59 of the way from 1 to 0, about 0.49.
            EXPECT_FLOAT_EQ(UltraEffectProbe(*u).GetFactor(0), Lerp(1.0f, 0.0f, 30.0f / 59.0f));
        }
        EXPECT_EQ(u->GetMode(), frame <= 90 ? 1 : 2);
    }
    EXPECT_FLOAT_EQ(UltraEffectProbe(*u).GetFactor(5), 0.0f);
    // The copies stand at the player, at the scale.
    const SMatrix* m = UltraEffectProbe(*u).GetCopyFrame(3)->GetMatrix();
    EXPECT_FLOAT_EQ(m->m[3][0], 30.0f);
    EXPECT_FLOAT_EQ(m->m[3][1], 120.0f);
    // Turning keeps the length of a matrix row, so the first row's length is the scale whatever
    // the random rotation.
    EXPECT_NEAR(std::hypot(m->m[0][0], m->m[0][1], m->m[0][2]), 2.45f, 1e-4f);
    EXPECT_FALSE(Logged("stop 90"));
}

TEST_F(UltraEffectTest, TheEndShrinksReleasesTheLoopAndGoesIdle) {
    TestCharacter* p = Make(0);
    UltraEffect* u = Real(p);
    u->SetMode(1);
    // The start reaches mode 2 on frame 91, so 100 frames leave the display holding.
    DrawStep(100);
    ASSERT_EQ(u->GetMode(), 2);
    Log().clear();
    u->SetMode(3);
    for (int32_t frame = 1; frame <= 62; ++frame) {
        SCOPED_TRACE(frame);
        DrawStep();
        // Unlike a start, the end is drawn from its very first frame.
        EXPECT_TRUE(Drawn(u) == (frame <= 61));
        if (frame == 1) {
            EXPECT_TRUE(Logged("se 91 "));
        }
        // The loop is released and the display turns inactive on frame 30, halfway through; the
        // copies are drawn until frame 61.
        EXPECT_EQ(Logged("stop 90"), frame >= 30);
        EXPECT_EQ(u->IsActive(), frame < 30);
        EXPECT_EQ(u->GetMode(), frame <= 60 ? 3 : 0);
    }
    EXPECT_FLOAT_EQ(UltraEffectProbe(*u).GetScale(), 0.0f);
}

TEST_F(UltraEffectTest, AStartCutIntoAnEndSkipsTheBurstButPlaysTheEnd) {
    TestCharacter* p = Make(0);
    UltraEffect* u = Real(p);
    Log().clear();
    u->SetMode(1);
    // No frame runs between the two modes, so the start never gets to its sounds or its burst.
    u->SetMode(3);
    // The end is in mode 3 through frame 60 and in mode 0 on frame 61, so this is its exact
    // length.
    DrawStep(61);
    EXPECT_EQ(Sparks(), 0);
    EXPECT_FALSE(Logged("se 89 "));
    EXPECT_TRUE(Logged("se 91 "));
    EXPECT_EQ(u->GetMode(), 0);
}

TEST_F(UltraEffectTest, StartsDrawFreshRotationsThatTheOddAndEvenCopiesTrail) {
    TestCharacter* p = Make(0);
    UltraEffect* u = Real(p);
    Srand(11);
    const float x0 = float(Rand()) / 32767.0f;
    // The same seed again makes the display's first draw equal x0.
    Srand(11);
    u->SetMode(3);
    EXPECT_FLOAT_EQ(UltraEffectProbe(*u).GetRotation(0).x, x0);
    // Copies 2 and 4 follow 0, and 3 and 5 follow 1, each set off by three times its own rate.
    // Copy 3 at -0.016 stands 0.048 ahead of copy 1 in y.
    for (int32_t i = 2; i < 6; ++i) {
        const SVec3 r = UltraEffect::SpinRate(i);
        EXPECT_FLOAT_EQ(UltraEffectProbe(*u).GetRotation(i).y,
                        UltraEffectProbe(*u).GetRotation(i - 2).y - 3.0f * r.y)
            << i;
    }
    EXPECT_FLOAT_EQ(UltraEffect::SpinRate(3).y, -0.016f);
    // The copies spin every frame, hidden while holding too.
    u->SetMode(2);
    const float z = UltraEffectProbe(*u).GetRotation(4).z;
    DrawStep();
    EXPECT_FLOAT_EQ(UltraEffectProbe(*u).GetRotation(4).z, z + 0.02f);
    EXPECT_FALSE(Drawn(u));
    // 7 only restarts the mode's first step.
    u->SetMode(7);
    EXPECT_EQ(u->GetMode(), 2);
    EXPECT_EQ(UltraEffectProbe(*u).GetStep(), 0);
}

TEST_F(UltraEffectTest, TheLoopStopsOnlyWhenTheOtherPlayerDoesNotNeedIt) {
    TestCharacter* a = Make(0);
    TestCharacter* b = Make(1);
    UltraEffect* ua = Real(a);
    UltraEffect* ub = Real(b);
    struct Row {
        bool otherActive, tension, bombing, otherEffect;
        bool stops;
    };
    // Only the first row keeps the loop: the other player is there, in tension, not bombing and
    // with the effect active. Each later row breaks just one of these.
    const Row rows[] = {
        {true, true, false, true, false}, {false, true, false, true, true},
        {true, false, false, true, true}, {true, true, true, true, true},
        {true, true, false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.otherActive << r.tension << r.bombing << r.otherEffect);
        b->GetStatus()->tension = r.tension;
        b->SetAttackMode(r.bombing ? Player::kBombing : Player::kShooting);
        ub->SetMode(r.otherEffect ? 1 : 0);
        if (r.otherEffect) DrawStep(); // its start makes it active
        // The rows share one display, and the row before left it active.
        if (!r.otherEffect) ub->SetMode(4);
        int32_t& factory = game->GetPlayState()->factoryIndex[1];
        const int32_t kept = factory;
        // Set after the frame has run and put back below, so only StopLoopSound sees the side as
        // empty.
        if (!r.otherActive) factory = -1;
        Log().clear();
        ua->StopLoopSound();
        EXPECT_EQ(Logged("stop 90"), r.stops);
        factory = kept;
    }
}

TEST_F(UltraEffectTest, WithTwoPlayersInHiTensionTheSecondEndReleasesTheLoop) {
    TestCharacter* a = InPlay(0);
    TestCharacter* b = InPlay(1);
    Real(a);
    Real(b);
    a->GetStatus()->stock = b->GetStatus()->stock = 0;
    for (TestCharacter* p : {a, b}) {
        p->GetStatus()->tension = 1;
        p->GetStatus()->tensionTimer = Player::kTensionFrames;
        p->GetUltraEffect()->SetMode(1);
    }
    DrawStep(100);
    Log().clear();
    a->GetUltraEffect()->SetMode(3);
    // Long enough to pass the release on frame 30, which b's tension and active display hold back.
    DrawStep(40);
    EXPECT_FALSE(Logged("stop 90"));
    // With a's tension gone, nothing keeps the loop when b's end reaches its own frame 30.
    a->GetStatus()->tension = 0;
    b->GetUltraEffect()->SetMode(3);
    DrawStep(40);
    EXPECT_TRUE(Logged("stop 90"));
}

} // namespace

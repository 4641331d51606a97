// ZALINE's familiar with her as its owner, headless: the emitter point is set by the test
// where her model's drawing would have recorded it.
#include "Game/Player/VelnoZaline.h"
#include "tests/Game/Player/ParticleListProbe.h"
#include "tests/Game/Player/ShotFixture.h"
#include "tests/Game/Player/VelnoZalineProbe.h"
#include "tests/Game/Player/ZalineFixture.h"

#include <cmath>

using namespace playertest;

namespace {

// Registers the real familiars in place of the test one and gives tests control over where the
// emitter stands.
class VelnoZalineTest : public ZalineFixture {
protected:
    void SetUp() override {
        ZalineFixture::SetUp();
        // This has to follow the base SetUp, which registers the test familiar under the same
        // indices, 4 and 5.
        SetVelnoFactory(4, &CreateVelnoZaline0);
        SetVelnoFactory(5, &CreateVelnoZaline1);
        // Written after the base SetUp, because that copies the whole block of character 0 over
        // this one. The damages differ, so a circle's tag tells which word it was given: 6 or 8.
        PlayerParam& p = game->GetParamBlock()->player[kCharacter];
        p.words[kVelno1Damage01] = 6;
        p.words[kVelno2Damage01] = 8;
        p.words[kVelno1Interval] = 3;
        p.words[kVelno2Interval] = 5;
    }
    // Her with the familiar of a variant on side 0, in play at (x, y).
    VelnoZaline* Familiar(int32_t variant, float x, float y) {
        // The variant moves just the familiar's factory index, 4 or 5; her own stays 4, so both
        // variants are tested with the same player.
        game->CreatePlayer(0, kFactory, kFactory + variant, kCharacter);
        player = dynamic_cast<PZaline*>(game->GetPlayer(0));
        // Callers check for null, which also covers a familiar of another type from the cast at
        // the end.
        if (!player) return nullptr;
        host.RunFrames(1);
        player->SetState(PlayerStatus::kInPlay, 0);
        // The position is set after the frame has run, so a test starts from exactly these values.
        // The familiar takes its place from them at the next Command(1, 0).
        Pos(player)[0] = x;
        Pos(player)[1] = y;
        return dynamic_cast<VelnoZaline*>(player->GetVelno());
    }
    // Where her model's node would put the emitter.
    static void Emitter(VelnoZaline* v, float x, float y) {
        VelnoZalineProbe(*v).GetAnchor()->GetWorldMatrix()->LoadPreset(1).SetTranslation(x, y,
                                                                                         0.0f);
    }
    // Frames until the sub-state changes from `from`, at most `limit`.
    int32_t FramesIn(VelnoZaline* v, int32_t from, int32_t limit, float dy = 0.0f) {
        // Counts updates. The emitter moves before the step, so each update sees the new place,
        // and a dy of 0 leaves it where the test put it. A result equal to the limit does not
        // prove that the sub-state changed.
        int32_t n = 0;
        while (VelnoZalineProbe(*v).GetSubState() == from && n < limit) {
            if (dy != 0.0f) {
                const float* t =
                    VelnoZalineProbe(*v).GetAnchor()->GetWorldMatrix()->GetTranslation();
                Emitter(v, t[0], t[1] + dy);
            }
            Step();
            ++n;
        }
        return n;
    }

    // Set by Familiar and null before it; tests use it to move her or change her input.
    PZaline* player = nullptr;
};

// The familiar goes 200 above her, but no higher than -320. From -200 the sum would be -400, so it
// is held at -320; from 150 it is -50 and stays as it is.
TEST_F(VelnoZalineTest, PlacementAboveHerStopsAtTheTopEdge) {
    VelnoZaline* v = Familiar(0, 0.0f, -200.0f);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v->GetStateBlock(), 0);
    v->Command(1, 0);
    EXPECT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kCharging);
    EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetOwnPosition()[0], 0.0f);
    EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetOwnPosition()[1], -320.0f);
    EXPECT_EQ(Count("se 47 65536 0"), 1);
    Pos(player)[0] = 40.0f;
    Pos(player)[1] = 150.0f;
    // A second command while still charging places the familiar again from her new position.
    v->Command(1, 0);
    EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetOwnPosition()[0], 40.0f);
    EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetOwnPosition()[1], -50.0f);
}

// Checks the launch offset for several pad states, then that the offset stays fixed while she
// moves.
TEST_F(VelnoZalineTest, VariantOneGoesOutInThePadsDirectionAndKeepsItsOffset) {
    struct Case {
        int32_t direction;
        uint8_t moving;
        int32_t state;
        float angle, distance;
    };
    // Angles are in turns with y growing downwards, so 0.75 is straight up and 0.125 is down to
    // the right. Direction 5 gives up whether or not the moving flag is set. The select demo
    // halves the distance: direction 3 gives about (226.3, 226.3) in play and (113.1, 113.1)
    // there.
    const Case cases[] = {
        {5, 0, PlayerStatus::kInPlay, 0.75f, 320.0f},
        {3, 1, PlayerStatus::kInPlay, 0.125f, 320.0f},
        {4, 1, PlayerStatus::kInPlay, 0.5f, 320.0f},
        {9, 1, PlayerStatus::kInPlay, -0.125f, 320.0f},
        {5, 1, PlayerStatus::kInPlay, 0.75f, 320.0f},
        {3, 1, PlayerStatus::kSelectDemo, 0.125f, 160.0f},
    };
    auto* v = dynamic_cast<VelnoZaline1*>(Familiar(1, 10.0f, 100.0f));
    ASSERT_NE(v, nullptr);
    // One familiar serves all cases, since a new command aims it afresh. No frame runs inside the
    // loop, so she stays at (10, 100) and the input written by hand is not replaced.
    for (const Case& c : cases) {
        player->GetInput()->direction = c.direction;
        player->GetInput()->moving = c.moving;
        player->GetStatus()->state = c.state;
        v->Command(1, 0);
        const float dx = std::cos(c.angle * 6.2831853f) * c.distance;
        const float dy = std::sin(c.angle * 6.2831853f) * c.distance;
        EXPECT_NEAR(VelnoZaline1Probe(*v).GetOffset().x, dx, 1e-3f) << c.direction;
        EXPECT_NEAR(VelnoZaline1Probe(*v).GetOffset().y, dy, 1e-3f) << c.direction;
        EXPECT_NEAR(VelnoZalineProbe(*v).GetOwnPosition()[0], Pos(player)[0] + dx, 1e-3f);
        EXPECT_NEAR(VelnoZalineProbe(*v).GetOwnPosition()[1], Pos(player)[1] + dy, 1e-3f);
    }
    // During the attack the pad steers her and the familiar keeps its place beside the
    // emitter, whatever direction is held now.
    player->GetStatus()->state = PlayerStatus::kInPlay;
    // Launches straight up once more, so the offset to be kept is (0, -320).
    player->GetInput()->direction = 5;
    player->GetInput()->moving = 0;
    v->Command(1, 0);
    // The emitter stays at (10, 100) while she walks left. That separates the two: a familiar tied
    // to her position would drift left with her.
    Emitter(v, 10.0f, 100.0f);
    Set(0, Player::kLeft, true);
    Step(5);
    // Shows that the held key did reach her input, so an unchanged offset means it was ignored and
    // not that nothing was pressed.
    EXPECT_EQ(player->GetInput()->direction, 4);
    EXPECT_LT(Pos(player)[0], 10.0f);
    // Compared with a tolerance because the cosine of three quarters of a turn is not exactly zero
    // in floating point.
    EXPECT_NEAR(VelnoZaline1Probe(*v).GetOffset().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(VelnoZaline1Probe(*v).GetOffset().y, -320.0f);
    EXPECT_NEAR(VelnoZalineProbe(*v).GetOwnPosition()[0], 10.0f, 1e-3f);
    EXPECT_NEAR(VelnoZalineProbe(*v).GetOwnPosition()[1], 100.0f - 320.0f, 1e-3f);
}

// Steps to one update before the end of the charge and then over it, so a count that is off by one
// either way fails.
TEST_F(VelnoZalineTest, ChargeEndsOnTheThirtiethUpdateWithTheBeamSound) {
    VelnoZaline* v = Familiar(0, 0.0f, 0.0f);
    ASSERT_NE(v, nullptr);
    Emitter(v, 0.0f, 0.0f);
    v->Command(1, 0);
    Step(29);
    EXPECT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kCharging);
    EXPECT_EQ(Count("se 46 65536 0"), 0);
    // One spark for each of the 29 updates so far.
    EXPECT_EQ(ParticleListProbe(VelnoZalineProbe(*v).GetChargeSparks()).GetCount(), 29);
    // While charging the halves have no length: every point sits at its origin.
    for (const SVec4& p : VelnoZalineProbe(*v).GetBeam(0).points)
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    for (const SVec4& p : VelnoZalineProbe(*v).GetBeam(1).points)
        EXPECT_FLOAT_EQ(p.y, -200.0f);
    // The body sprite exists during the charge but is scaled to nothing.
    ASSERT_NE(VelnoZalineProbe(*v).GetBeam(0).body, nullptr);
    EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetBeam(0).body->scale[1], 0.0f);
    EXPECT_FALSE(VelnoZalineProbe(*v).IsBeamVisible());
    Step();
    EXPECT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kExtending);
    EXPECT_EQ(Count("se 46 65536 0"), 1);
    // Start leaves the timer at 0, so 1 means the burst was started and updated within this same
    // step. One start brings 16 puffs of smoke.
    EXPECT_EQ(velnozaline::BurstProbe(VelnoZalineProbe(*v).GetBurst()).GetTimer(), 1);
    EXPECT_EQ(ParticleListProbe(velnozaline::BurstProbe(VelnoZalineProbe(*v).GetBurst()).GetSmoke())
                  .GetCount(),
              16);
}

// The target is the distance to the familiar less 16, so 200 gives 184 for both variants. They
// differ in how many frames the length needs to reach it and in the locked sub-state they enter.
TEST_F(VelnoZalineTest, SteadyTargetOf184LocksOnTheSixteenthOrNinthExtendingFrame) {
    // Variant 0 placed 200 above the emitter; variant 1 measures from where it stood, 320
    // ahead of last frame's emitter, so an emitter climbing 120 a frame is 200 from it.
    struct Case {
        int32_t variant;
        float climb;
        int32_t frames;
        int32_t locked;
    };
    for (const Case& c : {Case{0, 0.0f, 16, VelnoZaline::kLocked},
                          Case{1, -120.0f, 9, VelnoZaline::kLockedFollowing}}) {
        VelnoZaline* v = Familiar(c.variant, 0.0f, 100.0f);
        ASSERT_NE(v, nullptr);
        Emitter(v, 0.0f, 100.0f);
        v->Command(1, 0);
        // The climb already runs during the charge, so the distance is steady when extending
        // begins. For variant 1 it is 320 - 120 = 200.
        ASSERT_EQ(FramesIn(v, VelnoZaline::kCharging, 40, c.climb), 30);
        EXPECT_EQ(FramesIn(v, VelnoZaline::kExtending, 40, c.climb), c.frames) << c.variant;
        EXPECT_EQ(VelnoZalineProbe(*v).GetSubState(), c.locked);
        EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetBeamTarget(), 184.0f);
        // The length stops exactly on the target and does not overshoot it.
        EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetBeamLength(), 184.0f);
        EXPECT_TRUE(VelnoZalineProbe(*v).IsBeamVisible());
        EXPECT_FALSE(VelnoZalineProbe(*v).GetBodyCircle().IsDisabled());
        EXPECT_FALSE(VelnoZalineProbe(*v).GetBeam(0).hit.IsDisabled());
        EXPECT_TRUE(velnozaline::ImpactProbe(VelnoZalineProbe(*v).GetImpact()).IsActive());
        // Locked, both halves end on the meeting point, midway between the two.
        const float* e = VelnoZalineProbe(*v).GetAnchor()->GetWorldMatrix()->GetTranslation();
        const float* f = VelnoZalineProbe(*v).GetOwnPosition();
        // For variant 0 the emitter is at 100 and the familiar at -100, so they meet at 0.
        EXPECT_NEAR(VelnoZalineProbe(*v).GetMeetingPoint().y, (e[1] + f[1]) / 2.0f, 1e-3f);
        const VelnoZaline::Beam& b = VelnoZalineProbe(*v).GetBeam(0);
        ASSERT_NE(b.tip, nullptr);
        // Each half takes 92 of the 184, and its tip sprite sits 16 short of that end: for variant
        // 0 at 100 - 76 = 24.
        EXPECT_NEAR(b.tip->position.y, e[1] - (92.0f - 16.0f), 1e-2f);
        // Removes her and lets a few frames pass, so the next case can create its player on the
        // same side.
        player->Kill(0);
        Step(3);
    }
}

// Calls UpdateBeam directly with fixed values, so the flow can be followed call by call without
// the sub-states.
TEST_F(VelnoZalineTest, BeamPointsFlowAndAreLaidAfresh) {
    VelnoZaline* v = Familiar(0, 0.0f, 0.0f);
    ASSERT_NE(v, nullptr);
    const SVec4 origin(10.0f, 20.0f, 0.0f, 0.0f);
    VelnoZaline::Beam& b = VelnoZalineProbe(*v).GetBeam(0);
    // Angle 0 runs the half up the field from its origin, 40 long: 2 between points.
    v->UpdateBeam(0, origin, 40.0f, 0.0f);
    // Point 0 lies at the far end and point 19 nearest the origin: y is 20 - 40 + 2i, which gives
    // -20 for the first and 18 for the last.
    EXPECT_FLOAT_EQ(b.points[0].y, -20.0f);
    EXPECT_FLOAT_EQ(b.points[19].y, 18.0f);
    EXPECT_FLOAT_EQ(b.points[5].x, 10.0f);
    v->UpdateBeam(0, origin, 40.0f, 0.0f);
    // Each further call moves the points 1 towards the origin, half the gap between them.
    EXPECT_FLOAT_EQ(b.points[0].y, -19.0f);
    EXPECT_FLOAT_EQ(b.points[19].y, 19.0f);
    v->UpdateBeam(0, origin, 40.0f, 0.0f);
    // Reaching the origin exactly, at 20, is still allowed; a move to 21 is what lays them again.
    EXPECT_FLOAT_EQ(b.points[19].y, 20.0f);
    // The last point passes the origin: all are laid again.
    v->UpdateBeam(0, origin, 40.0f, 0.0f);
    EXPECT_FLOAT_EQ(b.points[0].y, -20.0f);
    EXPECT_FLOAT_EQ(b.points[19].y, 18.0f);
    ASSERT_TRUE(b.body && b.tip && b.origin);
    // The body is centred on the half, midway between 20 and -20, and stretched to its length in
    // units of 64. The tip is 16 back from the far end, at -20 + 16 = -4. The origin's rotation
    // after four calls works out at 0.01 a call.
    EXPECT_FLOAT_EQ(b.body->position.y, 0.0f);
    EXPECT_FLOAT_EQ(b.body->scale[1], 40.0f / 64.0f);
    EXPECT_FLOAT_EQ(b.tip->position.y, -4.0f);
    EXPECT_NEAR(b.origin->rotation, 0.04f, 1e-6f);
    // A negative length is none: the points stay on the drawn beam at its origin.
    for (int32_t i = 0; i < 5; ++i)
        v->UpdateBeam(1, origin, -12.0f, 0.25f);
    // Five calls are made so that points which still flowed would have left the origin by now.
    for (const SVec4& p : VelnoZalineProbe(*v).GetBeam(1).points) {
        EXPECT_FLOAT_EQ(p.x, 10.0f);
        EXPECT_FLOAT_EQ(p.y, 20.0f);
    }
    // The scale is held at zero as well; a negative one would turn the sprite over.
    EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetBeam(1).body->scale[1], 0.0f);
}

// Covers a distance shorter than the 16 taken off it, where the target falls below zero.
TEST_F(VelnoZalineTest, OwnerWithinSixteenUnitsLocksAtOnceAndKeepsThePointsOnTheBeam) {
    VelnoZaline* v = Familiar(0, 0.0f, 0.0f);
    ASSERT_NE(v, nullptr);
    // Placed while she is at 0, so the familiar stands at -200 before the emitter is moved to
    // -190.
    v->Command(1, 0);
    // She flies up under the familiar: 10 units from it.
    Emitter(v, 0.0f, -190.0f);
    Step(30);
    ASSERT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kExtending);
    // The target is 10 - 16 = -6, which a length starting from zero has already reached, so one
    // extending frame is enough.
    Step();
    EXPECT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kLocked);
    EXPECT_FLOAT_EQ(VelnoZalineProbe(*v).GetBeamTarget(), -6.0f);
    // More frames with the negative length, so that any drift of the points would show.
    Step(20);
    for (int32_t half = 0; half < 2; ++half)
        for (const SVec4& p : VelnoZalineProbe(*v).GetBeam(half).points)
            EXPECT_FLOAT_EQ(p.y, half == 0 ? -190.0f : -200.0f) << half;
}

// Releases once from a locked beam and once during the charge, and compares what each leaves
// behind.
TEST_F(VelnoZalineTest, ReleaseScattersTheLockedBeamAndStopsItsHitsAndSound) {
    VelnoZaline* v = Familiar(0, 0.0f, 0.0f);
    ASSERT_NE(v, nullptr);
    Emitter(v, 0.0f, 0.0f);
    v->Command(1, 0);
    // 30 updates of charge and 16 of extending make 46, so the beam has been locked for a few
    // frames.
    Step(50);
    ASSERT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kLocked);
    // Smoke from the start of the beam may still be alive, so the release is measured as a
    // difference of 8, the amount one Puff adds.
    const int32_t smoke =
        ParticleListProbe(velnozaline::BurstProbe(VelnoZalineProbe(*v).GetBurst()).GetSmoke())
            .GetCount();
    v->Command(4, 0);
    EXPECT_EQ(*v->GetStateBlock(), 4);
    EXPECT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kReleased);
    // The effects are checked before another step, so the command itself must do the work. 40
    // sparks match the 20 points of both halves.
    EXPECT_EQ(ParticleListProbe(VelnoZalineProbe(*v).GetBeamSparks()).GetCount(), 40);
    EXPECT_EQ(ParticleListProbe(velnozaline::BurstProbe(VelnoZalineProbe(*v).GetBurst()).GetSmoke())
                  .GetCount(),
              smoke + 8);
    EXPECT_FALSE(VelnoZalineProbe(*v).IsBeamVisible());
    EXPECT_FALSE(velnozaline::ImpactProbe(VelnoZalineProbe(*v).GetImpact()).IsActive());
    EXPECT_TRUE(VelnoZalineProbe(*v).GetBodyCircle().IsDisabled());
    EXPECT_TRUE(VelnoZalineProbe(*v).GetBeam(0).hit.IsDisabled());
    EXPECT_TRUE(VelnoZalineProbe(*v).GetBeam(1).hit.IsDisabled());
    EXPECT_EQ(Count("stop 46"), 1);
    // The sparks drift towards the meeting point and fade out over the next frames.
    Step(50);
    // A spark lives at most 45 frames, so 50 are enough for all of them to end.
    EXPECT_EQ(ParticleListProbe(VelnoZalineProbe(*v).GetBeamSparks()).GetCount(), 0);
    // Released before the beam showed: nothing scatters and the sound is left alone.
    v->Command(1, 0);
    // Five updates are well inside the charge, so the beam has not been shown yet.
    Step(5);
    v->Command(4, 0);
    EXPECT_EQ(ParticleListProbe(VelnoZalineProbe(*v).GetBeamSparks()).GetCount(), 0);
    // Still the one stop from the first release.
    EXPECT_EQ(Count("stop 46"), 1);
}

// Checks the circles' settings first, then sends the contact event by hand for several groups,
// without relying on a collision pass.
TEST_F(VelnoZalineTest, HitsPassOnToEnemiesOnly) {
    VelnoZaline* v = Familiar(0, 0.0f, 0.0f);
    ASSERT_NE(v, nullptr);
    // The tag carries the damage, here the 6 written in SetUp.
    EXPECT_EQ(VelnoZalineProbe(*v).GetBodyCircle().GetTag(), 6u);
    EXPECT_EQ(VelnoZalineProbe(*v).GetBodyCircle().GetHitInterval(), 6);
    EXPECT_EQ(VelnoZalineProbe(*v).GetBeam(1).hit.GetTag(), 6u);
    EXPECT_EQ(VelnoZalineProbe(*v).GetBeam(1).hit.GetHitInterval(), 4);
    EXPECT_EQ(VelnoZalineProbe(*v).GetBeam(1).hit.SubCircleCount(), 19);
    struct Case {
        int32_t group;
        bool passed;
    };
    for (const Case& c : {Case{3, true}, Case{8, true}, Case{20, true}, Case{6, false},
                          Case{7, false}, Case{1, false}}) {
        // A new target for each case keeps its hit count at 0 or 1. It is handed to the game as a
        // child, so the test does not delete it.
        auto* target = new shottest::Target;
        game->CreateChild(GAME_LAYER_UNUSED, target, 0);
        host.RunFrames(1);
        // Set after the frame has run, so that the run cannot change it. A passed hit stamps 77 on
        // the enemy's circle; otherwise its hit frame stays -1.
        game->GetPlayState()->stageFrame = 77;
        const float at[3] = {0.0f, 0.0f, 0.0f};
        HitCircle enemy;
        enemy.Setup(c.group, at, 10.0f, target, 0, 1);
        HitCircle& own = VelnoZalineProbe(*v).GetBeam(0).hit;
        own.SetPartner(&enemy);
        // The event names the familiar's own circle, and the enemy is found through that circle's
        // partner.
        v->HandleUser(HitCircle::kEventContact, EventArg<HitCircle>(&own));
        EXPECT_EQ(target->hits, c.passed ? 1 : 0) << c.group;
        EXPECT_EQ(enemy.GetHitFrame(), c.passed ? 77 : -1) << c.group;
        // The enemy circle is local to this loop, so the beam must let go of it before it is
        // destroyed.
        own.SetPartner(nullptr);
    }
}

// Running out of sprites may cost the beam its picture but not its hits.
TEST_F(VelnoZalineTest, ABeamHalfWithoutSpritesStillLaysItsHitPoints) {
    VelnoZaline* v = Familiar(0, 0.0f, 0.0f);
    ASSERT_NE(v, nullptr);
    // Every request the shared pool has left is taken: the half is made again without any.
    v->FreeBeam(0);
    SpriteBatchRenderer hog;
    // The half was freed first, so this loop also takes the requests it gave back and none is left
    // for InitBeam.
    while (hog.NewSprite()) {
    }
    v->InitBeam(0);
    const VelnoZaline::Beam& b = VelnoZalineProbe(*v).GetBeam(0);
    EXPECT_TRUE(!b.body && !b.tip && !b.origin);
    v->UpdateBeam(0, SVec4(0.0f, 0.0f, 0.0f, 0.0f), 40.0f, 0.0f);
    // The points are still laid: from origin 0 with length 40 the far one is at -40.
    EXPECT_FLOAT_EQ(b.points[0].y, -40.0f);
    // Drawing has to cope with the three null sprites; getting through the call is the check.
    v->HandleDraw(0);
}

// The body takes the second damage word, 8, while the beam keeps the first, 6.
TEST_F(VelnoZalineTest, VariantOneBodyHitsWithItsOwnDamage) {
    auto* v = dynamic_cast<VelnoZaline1*>(Familiar(1, 0.0f, 200.0f));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(VelnoZalineProbe(*v).GetBodyCircle().GetTag(), 8u);
    EXPECT_EQ(VelnoZalineProbe(*v).GetBeam(0).hit.GetTag(), 6u);
}

} // namespace

namespace {

using namespace velnozaline;

// The effects are tested on their own, without a game or a player.
struct VelnoZalineEffectsTest : ::testing::Test {};

// Applies the spark's slowing for longer than a spark can live and checks that it dies out.
TEST_F(VelnoZalineEffectsTest, BeamSparksComeToRestAfterSixtyFrames) {
    BeamSparkList list;
    list.Init(0);
    list.EmitSpark(5.0f, 5.0f, 3.0f, -6.0f);
    ASSERT_EQ(ParticleListProbe(list).GetCount(), 1);
    // A copy, so that the changes below leave the list's own particle alone.
    Particle p = ParticleListProbe(list).At(0);
    // The life varies from spark to spark, so a range of 30 to 45 is checked instead of one value.
    EXPECT_GE(p.life, 30);
    EXPECT_LT(p.life, 46);
    p.life = -1;
    // The copy must not share the sprite that belongs to the particle in the list.
    p.sprite = nullptr;
    for (int32_t i = 0; i < 60; ++i)
        list.Integrate(p);
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4f);
    list.Clear();
}

// Follows one burst through a restart, an extra puff, its fade and its end.
TEST_F(VelnoZalineEffectsTest, BurstRestartsItsRingAndAddsSmoke) {
    Burst burst;
    burst.Init(0);
    const float at[3] = {0.0f, 0.0f, 0.0f};
    burst.SetPosition(at);
    burst.Start();
    for (int32_t i = 0; i < 10; ++i)
        burst.Update();
    EXPECT_GT(velnozaline::BurstProbe(burst).GetScale(), 0.5f);
    // Restarting in mid-run puts the ring back to its beginning but keeps the smoke: 16 from
    // before and 16 new make 32.
    burst.Start();
    EXPECT_EQ(velnozaline::BurstProbe(burst).GetTimer(), 0);
    EXPECT_FLOAT_EQ(velnozaline::BurstProbe(burst).GetScale(), 0.0f);
    EXPECT_EQ(ParticleListProbe(velnozaline::BurstProbe(burst).GetSmoke()).GetCount(), 32);
    // A puff adds 8 without touching the timer, so the count of sixty below still runs from the
    // restart.
    burst.Puff();
    EXPECT_EQ(ParticleListProbe(velnozaline::BurstProbe(burst).GetSmoke()).GetCount(), 40);
    // Sixty frames, fading over the last thirty, then idle.
    for (int32_t i = 0; i < 45; ++i)
        burst.Update();
    // The 45th update works from a timer of 44, before counting it up: (60 - 44) / 30 = 16 / 30.
    EXPECT_NEAR(velnozaline::BurstProbe(burst).GetOpacity(), 16.0f / 30.0f, 1e-5f);
    for (int32_t i = 0; i < 15; ++i)
        burst.Update();
    // 45 + 15 updates complete the sixty, and the timer returns to its idle mark.
    EXPECT_EQ(velnozaline::BurstProbe(burst).GetTimer(), -1);
    burst.Clear();
    EXPECT_EQ(ParticleListProbe(velnozaline::BurstProbe(burst).GetSmoke()).GetCount(), 0);
}

// Counts the shared pool's free requests around an impact's life to show that none is lost.
TEST_F(VelnoZalineEffectsTest, ImpactClearDeletesItsSprite) {
    Impact impact;
    impact.Init(1);
    ASSERT_NE(velnozaline::ImpactProbe(impact).GetSprite(), nullptr);
    // Taken after Init, so the impact's own sprite is already missing from it. That is why the end
    // has one more free than this.
    const int32_t free = GetHgaSpritePool().FreeCount();
    impact.SetPosition(SVec4(3.0f, 4.0f, 0.0f, 0.0f));
    impact.Start();
    // Start throws out 40 streaks at once; each update then adds one more, and the first also
    // brings one glow.
    EXPECT_EQ(ParticleListProbe(velnozaline::ImpactProbe(impact).GetStreaks()).GetCount(), 40);
    impact.Update();
    EXPECT_EQ(ParticleListProbe(velnozaline::ImpactProbe(impact).GetStreaks()).GetCount(), 41);
    EXPECT_EQ(ParticleListProbe(velnozaline::ImpactProbe(impact).GetGlow()).GetCount(), 1);
    EXPECT_FLOAT_EQ(velnozaline::ImpactProbe(impact).GetSprite()->position.x, 3.0f);
    EXPECT_GT(velnozaline::ImpactProbe(impact).GetGlowScale(), 1.0f);
    // Called while particles are still alive, so their requests have to come back too, not just
    // the sprite's.
    impact.Clear();
    EXPECT_EQ(velnozaline::ImpactProbe(impact).GetSprite(), nullptr);
    EXPECT_FALSE(velnozaline::ImpactProbe(impact).IsActive());
    // The sprite and every particle give their requests back.
    EXPECT_EQ(GetHgaSpritePool().FreeCount(), free + 1);
}

// An impact without a sprite must still go through its whole cycle of calls.
TEST_F(VelnoZalineEffectsTest, ExhaustedSpritePoolSkipsTheImpactsSpriteAndParticles) {
    // Take every request the shared pool has left.
    SpriteBatchRenderer hog;
    while (hog.NewSprite()) {
    }
    Impact impact;
    impact.Init(0);
    EXPECT_EQ(velnozaline::ImpactProbe(impact).GetSprite(), nullptr);
    impact.SetPosition(SVec4(1.0f, 1.0f, 0.0f, 0.0f));
    impact.Start();
    impact.Update();
    impact.Draw();
    // A particle needs a request from the same pool, so none is added.
    EXPECT_EQ(ParticleListProbe(velnozaline::ImpactProbe(impact).GetStreaks()).GetCount(), 0);
    // The timer runs regardless of sprites, so the impact counts as active even with nothing to
    // show.
    EXPECT_TRUE(velnozaline::ImpactProbe(impact).IsActive());
}

} // namespace

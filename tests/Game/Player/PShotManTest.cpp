// Player shots on a running Game: each type's volley with its kinds, start points,
// velocities and powers from the owning character's record; the pool's and sprite pool's
// limits; ZALINE's aiming and homing; OSPEL's shrinking shots; the field's edges; removal
// by side; hit sparks and the time-stop shot's rules through the collision pass.
#include "Game/Core/PlayerLinks.h"
#include "Game/Player/PlayerInstall.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Player/PShotManProbe.h"
#include "tests/Game/Player/ShotFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace shottest;

namespace {

// Runs a Game with a shot scene and a separate collision manager. Tests advance shots with End and
// collisions with Pass, each on its own, so one can be checked without the other; Frame is used
// after adding shooters or enemies.
class PShotManTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        scene.Init(game);
        hit.HandleInit(0);
        // Arguments are the character's record, the speeds of its first and second shot type, then
        // their powers. The numbers differ between records, so a volley that reads the wrong one
        // shows up in its speed or power.
        scene.SetShotParams(0, 21, 31, 5, 7);
        scene.SetShotParams(2, 22, 32, 6, 9);
        scene.SetShotParams(8, 23, 33, 4, 8);
        // Factory index 16 is OSPEL on side 0: half the index is the record, 8, and an odd index
        // means side 1. Her options stand at uneven places so that swapping them would be noticed.
        ospel = scene.MakeShooter(16, 10, 100);
        ospel->hasOptions = true;
        ospel->options[0] = SVec4(-50, 120, 0, 1);
        ospel->options[1] = SVec4(70, 130, 0, 1);
        Frame();
        // A fixed seed makes the random draws the same on every run.
        Srand(7);
    }
    void TearDown() override {
        // The host shuts down while the scene is still set up, then the scene goes, and the base
        // fixture comes last.
        host.Shutdown();
        scene.Teardown();
        GameFixture::TearDown();
    }
    // Counted from the pool itself, so it can be compared with the owner's liveShots, which is
    // kept separately.
    int32_t Live() { return PShotManProbe(*scene.man).LiveShots(); }
    // The shot manager's END, as the Game's layer 7 runs it.
    void End(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            scene.man->HandleEnd(0);
    }
    // One collision pass, which does not move the shots.
    void Pass() { hit.HandleBegin(0); }

    ShotScene scene;
    HitMan hit;
    Shooter* ospel = nullptr;
};

TEST_F(PShotManTest, EachTypeFiresItsVolleyWithTheOwningCharactersBalance) {
    struct Shot {
        int32_t kind;
        float x, y;
    };
    // Speed, power, scale and radius are shared by the whole volley, while kind and start point
    // belong to each shot. For type 6 the first shot starts at (10 - 36, 100 - 30) = (-26, 70);
    // for type 13 every shot starts 16 above its source, so the option at y 120 fires from 104.
    struct Volley {
        int32_t type;
        std::vector<Shot> shots;
        float vy;
        int32_t power;
        float scale, radius;
    };
    // Fired by OSPEL at (10, 100) with her options at (-50, 120) and (70, 130); VARO's and
    // ZALINE's types still read their own characters' records.
    const Volley volleys[] = {
        {6, {{104, -26, 70}, {104, -2, 64}, {104, 22, 64}, {104, 46, 70}}, -21, 5, 1, 18},
        {7,
         {{105, -34, 84}, {105, -12, 78}, {105, 10, 72}, {105, 32, 78}, {105, 54, 84}},
         -31,
         7,
         1,
         28},
        {13, {{106, 10, 84}, {106, -50, 104}, {106, 70, 114}}, -23, 4, 1, 48},
        {14, {{107, 10, 84}, {107, -50, 104}, {107, 70, 114}}, -33, 8, 1, 48},
        {16, {{109, 10, 84}, {109, -50, 104}, {109, 70, 114}}, -28, 8, 1, 48},
        {25, {{35, -10, 100}, {35, -30, 100}, {34, 30, 100}, {34, 50, 100}}, -22, 6, 1, 12},
        {26, {{37, -10, 100}, {36, 30, 100}}, -32, 9, 0.5f, 12},
    };
    // The game mode picks the sprite batch, 7 in mode 0 and 18 in mode 1; the other batch must
    // stay empty.
    for (int32_t mode = 0; mode < 2; ++mode) {
        game->GetSettings()->gameMode = mode;
        SGpSpriteBatch* batch = game->GetSpriteBatch(mode ? 18 : 7);
        SGpSpriteBatch* other = game->GetSpriteBatch(mode ? 7 : 18);
        for (const Volley& v : volleys) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " type " << v.type);
            scene.man->Fire(ospel, v.type, 0, 0);
            const std::vector<PShot*> shots = scene.Shots();
            // Must be an ASSERT, since the loop below indexes the expected list by the same count.
            ASSERT_EQ(shots.size(), v.shots.size());
            EXPECT_EQ(ospel->GetStatus()->liveShots, int32_t(v.shots.size()));
            EXPECT_EQ(batch->GetRequests()->Count(), int32_t(v.shots.size()));
            EXPECT_EQ(other->GetRequests()->Count(), 0);
            for (size_t i = 0; i < shots.size(); ++i) {
                const PShot& s = *shots[i];
                SCOPED_TRACE(i);
                EXPECT_EQ(s.kind, v.shots[i].kind);
                EXPECT_EQ(s.GetShotType(), v.shots[i].kind);
                EXPECT_EQ(s.type, v.type);
                EXPECT_EQ(s.position.x, v.shots[i].x);
                EXPECT_EQ(s.position.y, v.shots[i].y);
                EXPECT_EQ(s.origin.x, v.shots[i].x);
                EXPECT_EQ(s.velocity.x, 0.0f);
                EXPECT_EQ(s.velocity.y, v.vy);
                // The circle's tag carries the shot's power.
                EXPECT_EQ(s.GetTag(), uint32_t(v.power));
                EXPECT_EQ(s.GetRadius(), v.radius);
                EXPECT_EQ(s.GetOwner(), ospel);
                EXPECT_EQ(PlayerShotOwner(&s), ospel);
                EXPECT_EQ(s.GetHitInterval(), 1);
                EXPECT_EQ(s.sprite->scale.x, v.scale);
                EXPECT_EQ(s.sprite->position.x, s.position.x);
                EXPECT_EQ(s.sprite->position.y, s.position.y);
                EXPECT_NE(s.sprite->cell, nullptr);
            }
            // Side 2 means both sides. The answer is the last shot's age, 0 here because End has
            // not run, and the removal empties pool, count and batch for the next type.
            EXPECT_EQ(scene.man->KillShots(2), 0);
            EXPECT_EQ(ospel->GetStatus()->liveShots, 0);
            EXPECT_EQ(batch->GetRequests()->Count(), 0);
        }
    }
}

TEST_F(PShotManTest, AFullPoolOrSpritePoolCutsTheVolleyShortAndCountsNothing) {
    // 31 volleys of four and one of two fill 126 of the 128 slots, so the five-shot volley gets
    // just its first two shots, at x -34 and -12.
    for (int32_t i = 0; i < 31; ++i)
        scene.man->Fire(ospel, 6, 0, 0);
    scene.man->Fire(ospel, 26, 0, 0);
    ASSERT_EQ(Live(), 126);
    scene.man->Fire(ospel, 7, 0, 0);
    const std::vector<PShot*> shots = scene.Shots();
    ASSERT_EQ(shots.size(), 128u);
    EXPECT_EQ(shots[126]->position.x, -34.0f);
    EXPECT_EQ(shots[127]->position.x, -12.0f);
    EXPECT_EQ(ospel->GetStatus()->liveShots, 128);

    // With the shot pool full, a further Fire must not keep a sprite request it took, so the free
    // count is compared before and after.
    const int32_t spritesFree = PrimPoolA().FreeCount();
    scene.man->Fire(ospel, 6, 0, 0);
    EXPECT_EQ(Live(), 128);
    EXPECT_EQ(ospel->GetStatus()->liveShots, 128);
    EXPECT_EQ(PrimPoolA().FreeCount(), spritesFree);

    // One shot gone, the next one is made.
    shots[0]->position.y = -400.0f;
    // The shot moved to y -400 is past the top edge and leaves on this step; the others are still
    // well inside, so exactly one slot opens and the next volley of four places one shot.
    End();
    EXPECT_EQ(ospel->GetStatus()->liveShots, 127);
    scene.man->Fire(ospel, 6, 0, 0);
    EXPECT_EQ(Live(), 128);
    scene.man->KillShots(2);

    // No sprite request to be had: nothing is made and the slots stay free.
    std::vector<PrimEntryA*> held;
    // Takes every sprite request until Alloc answers null. The shot pool was emptied just before,
    // so sprites are the one thing lacking.
    while (PrimEntryA* r = PrimPoolA().Alloc())
        held.push_back(r);
    scene.man->Fire(ospel, 6, 0, 0);
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(ospel->GetStatus()->liveShots, 0);
    for (PrimEntryA* r : held)
        delete r;
    // A full volley of four once the requests are given back shows that the failed attempt left no
    // shot slot taken.
    scene.man->Fire(ospel, 6, 0, 0);
    EXPECT_EQ(Live(), 4);
}

TEST_F(PShotManTest, OtherTypesAndTheBlockingConditionMakeNothing) {
    Shooter* varo = scene.MakeShooter(0, 0, 100);
    Shooter* zaline = scene.MakeShooter(5, 0, 100);
    Shooter* ospel2 = scene.MakeShooter(17, 0, 100);
    Frame();
    // Numbers between and around the types that have volleys.
    for (int32_t type : {0, 8, 9, 12, 15, 17, 24, 27})
        scene.man->Fire(ospel, type, 0, 0);
    EXPECT_EQ(Live(), 0);

    struct Case {
        Shooter* shooter;
        int32_t type;
        int32_t made;
    };
    // Condition 2 blocks every type listed except 16, and that one is for OSPEL alone: three shots
    // with her two options, one without them.
    const Case cases[] = {{varo, 6, 0},   {varo, 7, 0},    {zaline, 25, 0}, {zaline, 26, 0},
                          {ospel, 13, 0}, {ospel, 14, 0},  {ospel, 16, 3},  {ospel2, 16, 1},
                          {varo, 16, 0},  {zaline, 16, 0}, {ospel2, 13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "factory " << c.shooter->GetStatus()->factoryIndex << " type " << c.type);
        c.shooter->ForceCondition(2);
        scene.man->Fire(c.shooter, c.type, 0, 0);
        // OSPEL's second side has no options here: her own shot only.
        EXPECT_EQ(Live(), c.made);
        // Shots and condition are both reset, so each case counts from an empty pool.
        scene.man->KillShots(2);
        c.shooter->ForceCondition(0);
    }
    // Without the condition a character without options fires type 13 from itself only.
    scene.man->Fire(varo, 13, 0, 0);
    EXPECT_EQ(Live(), 1);
}

TEST_F(PShotManTest, ZalineAimsBothPairsAtTheEnemiesAboveHer) {
    Shooter* zaline = scene.MakeShooter(4, 0, 100);
    // Speed 35 in the record differs from the 20 that aimed shots use, so the two cannot be
    // confused.
    scene.SetShotParams(2, 35, 32, 6, 9);
    scene.Enemy(100, 0, 10);
    Frame();
    scene.man->Fire(zaline, 25, 0, 0);
    std::vector<PShot*> shots = scene.Shots();
    ASSERT_EQ(shots.size(), 4u);
    for (const PShot* s : shots) {
        // From (0, 100) to (100, 0) is 45 degrees, so each component is 20 / sqrt(2) = 14.142 and
        // the sprite turns 0.125. The enemy is on her right, yet the left pair takes it too,
        // having none on its own side.
        EXPECT_NEAR(s->velocity.x, 14.142f, 1e-3f);
        EXPECT_NEAR(s->velocity.y, -14.142f, 1e-3f);
        EXPECT_NEAR(s->sprite->rotation, 0.125f, 1e-6f);
    }
    scene.man->KillShots(2);

    // One on each side: each pair takes its own.
    scene.Enemy(-100, 0, 10);
    Frame();
    scene.man->Fire(zaline, 25, 0, 0);
    shots = scene.Shots();
    ASSERT_EQ(shots.size(), 4u);
    // Shots 0 and 1 are the left pair, 2 and 3 the right.
    EXPECT_NEAR(shots[0]->velocity.x, -14.142f, 1e-3f);
    EXPECT_NEAR(shots[1]->sprite->rotation, -0.125f, 1e-6f);
    EXPECT_NEAR(shots[2]->velocity.x, 14.142f, 1e-3f);
    scene.man->KillShots(2);

    // Straight above (at her x, so on her left): every shot at speed 20, not 35.
    for (SNode* n = HitMan::GroupList(3)->GetHead(); n; n = n->GetNext())
        static_cast<HitCircle*>(n)->SetDisabled(1);
    scene.Enemy(0, -50, 10);
    Frame();
    scene.man->Fire(zaline, 25, 0, 0);
    for (const PShot* s : scene.Shots()) {
        EXPECT_NEAR(s->velocity.x, 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(s->velocity.y, -20.0f);
    }
    scene.man->KillShots(2);

    // An enemy wholly below her is no candidate: straight up at the record's speed. One
    // whose circle reaches up to her line is.
    for (SNode* n = HitMan::GroupList(3)->GetHead(); n; n = n->GetNext())
        static_cast<HitCircle*>(n)->SetDisabled(1);
    // The circle's top is at 112 - 10 = 102, below her line at 100, so it is passed over.
    HitCircle* below = scene.Enemy(50, 112, 10);
    Frame();
    scene.man->Fire(zaline, 25, 0, 0);
    for (const PShot* s : scene.Shots()) {
        EXPECT_EQ(s->velocity.x, 0.0f);
        EXPECT_EQ(s->velocity.y, -35.0f);
        EXPECT_EQ(s->sprite->rotation, 0.0f);
    }
    scene.man->KillShots(2);
    // Now the top is at 108 - 10 = 98, above her line. The centre is still below her, so the test
    // goes by the circle's edge.
    scene.PositionOf(below)[1] = 108.0f;
    scene.man->Fire(zaline, 25, 0, 0);
    EXPECT_GT(scene.Shots()[0]->velocity.x, 0.0f);
}

TEST_F(PShotManTest, HomingShotsSearchEveryFrameThenReAimEveryFiveFramesByAtMostATurnStep) {
    Shooter* zaline = scene.MakeShooter(4, 0, 200);
    // At speed 4 the unaimed shots climb just 32 units in eight frames, which leaves room for the
    // turning that follows.
    scene.SetShotParams(2, 22, 4, 6, 9);
    HitCircle* target = scene.Enemy(230, -200, 10);
    // Disabled at first, so the shots begin with nothing to find.
    target->SetDisabled(1);
    Frame();
    scene.man->Fire(zaline, 26, 0, 0);
    std::vector<PShot*> shots = scene.Shots();
    ASSERT_EQ(shots.size(), 2u);
    PShot& left = *shots[0];
    const float spin0 = left.sprite->rotation;
    End(8);
    // Nothing to find: the velocity holds and the age runs on.
    EXPECT_EQ(left.velocity.x, 0.0f);
    EXPECT_EQ(left.velocity.y, -4.0f);
    EXPECT_EQ(left.age, 8);
    EXPECT_FLOAT_EQ(left.position.y, 200.0f - 8 * 4.0f);
    EXPECT_NEAR(left.sprite->rotation, spin0 + 8 * 0.03f, 1e-5f);

    // A target up on the right, which the left shot takes for want of one on its left: it
    // turns 0.04 turn a re-aim, every fifth frame, until it points at the target; the frame
    // of a re-aim still moves by the old velocity.
    target->SetDisabled(0);
    End();
    // Finding a target restarts the age, which then times the re-aims. The speed changes from the
    // record's 4 to 20.
    EXPECT_EQ(left.age, 1);
    EXPECT_FLOAT_EQ(left.heading, -0.04f);
    EXPECT_FLOAT_EQ(left.position.y, 200.0f - 9 * 4.0f);
    // Headings are measured from straight up and grow to the left, so -0.04 turn gives about
    // (4.97, -19.37).
    EXPECT_NEAR(left.velocity.x, -20.0f * SinTurn(-0.04f), 1e-4f);
    EXPECT_NEAR(left.velocity.y, -20.0f * CosTurn(-0.04f), 1e-4f);
    float heading = left.heading, aim = 0.0f;
    for (int32_t f = 1; f <= 20; ++f) {
        // Taken before End, because a re-aim looks from where the shot stood before that frame's
        // move.
        aim = AngleTurns(left.position.x - 230.0f, left.position.y + 200.0f);
        End();
        SCOPED_TRACE(f);
        if (f % 5) {
            EXPECT_EQ(left.heading, heading);
            continue;
        }
        EXPECT_LT(left.heading, heading);
        // The target is about 0.096 turn off straight up when found, more than two full steps, so
        // several re-aims are needed. A step may be shorter than 0.04 when less is left to turn.
        EXPECT_LE(heading - left.heading, 0.04f + 1e-6f);
        heading = left.heading;
    }
    // Near enough, the last re-aim points it straight at the target.
    EXPECT_FLOAT_EQ(heading, aim);
}

TEST_F(PShotManTest, OspelsShotsShrinkWithTheirCircles) {
    struct Case {
        int32_t type;
        int32_t limit;
        float endX, endY;
    };
    // Both start at 1.3. Type 13 loses 0.025 in x and 0.02 in y a frame over 35 frames, ending at
    // 0.425 and 0.6; type 14 loses 1/35 and 0.025 over 32.
    for (const Case& c : {Case{13, 35, 0.425f, 0.6f}, Case{14, 32, 1.3f - 32.0f / 35.0f, 0.5f}}) {
        SCOPED_TRACE(c.type);
        // Speed 1 keeps the shot in the field for the whole run of about 40 frames.
        scene.SetShotParams(8, 1, 1, 4, 8);
        scene.man->Fire(ospel, c.type, 0, 0);
        PShot& s = *scene.Shots()[0];
        End();
        EXPECT_FLOAT_EQ(s.sprite->scale.x, 1.3f);
        EXPECT_FLOAT_EQ(s.sprite->scale.y, 1.3f);
        // The radius is 48 times the x scale, 1.3 * 48 = 62.4, and takes no account of the y
        // scale.
        EXPECT_FLOAT_EQ(s.GetRadius(), 62.4f);
        End(c.limit);
        EXPECT_FLOAT_EQ(s.sprite->scale.x, c.endX);
        EXPECT_FLOAT_EQ(s.sprite->scale.y, c.endY);
        EXPECT_FLOAT_EQ(s.GetRadius(), c.endX * 48.0f);
        // Past its limit the shot holds its last size instead of shrinking on.
        End(5);
        EXPECT_FLOAT_EQ(s.sprite->scale.x, c.endX);
        scene.man->KillShots(2);
    }
}

TEST_F(PShotManTest, ShotsLeaveOnlyPastTheFieldsEdgesAndMargins) {
    struct Case {
        float x, y, vx, vy;
        bool stays;
    };
    // Each moves one step onto its spot.
    const Case cases[] = {
        {0, 351, 0, 1, true},    {0, 352, 0, 1, false},   {0, -351, 0, -1, true},
        {0, -352, 0, -1, false}, {271, 0, 1, 0, true},    {272, 0, 1, 0, false},
        {-271, 0, -1, 0, true},  {-272, 0, -1, 0, false},
    };
    // The limits are 352 up and down and 272 to the sides, both inclusive: 351 + 1 = 352 stays,
    // 352 + 1 = 353 leaves.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        PShot* s = scene.man->Spawn({.owner = ospel,
                                     .type = 6,
                                     .kind = PShotMan::kVaroNormal,
                                     .x = c.x,
                                     .y = c.y,
                                     .vx = c.vx,
                                     .vy = c.vy,
                                     .power = 5});
        ASSERT_NE(s, nullptr);
        End();
        EXPECT_EQ(Live(), c.stays ? 1 : 0);
        EXPECT_EQ(ospel->GetStatus()->liveShots, c.stays ? 1 : 0);
        // The shot is read again only if it stayed; after removal the pointer must not be used.
        if (c.stays) {
            EXPECT_EQ(s->sprite->position.x, c.x + c.vx);
            EXPECT_EQ(s->sprite->position.y, c.y + c.vy);
        }
        scene.man->KillShots(2);
    }
    // The director's mode's wider margin.
    game->GetPlayState()->playerMargin = 70.0f;
    // Moves to x 310, well beyond the 272 that ends a shot above, and stays because of the wider
    // margin.
    scene.man->Spawn(
        {.owner = ospel, .type = 6, .kind = PShotMan::kVaroNormal, .x = 309, .vx = 1, .power = 5});
    End();
    EXPECT_EQ(Live(), 1);
}

TEST_F(PShotManTest, KillShotsRemovesBySideAndAnswersTheLastAge) {
    Shooter* one = scene.MakeShooter(2, 0, 100);  // even: side 0
    Shooter* two = scene.MakeShooter(5, 40, 100); // odd: side 1
    Frame();
    // Speed 1 again, so no shot leaves by an edge and the counts depend on KillShots alone.
    scene.SetShotParams(0, 1, 1, 5, 7);
    scene.man->Fire(one, 6, 0, 0);
    End(3);
    scene.man->Fire(two, 6, 0, 0);
    scene.man->Fire(one, 6, 0, 0);
    End(2);
    scene.man->Fire(two, 7, 0, 0);
    ASSERT_EQ(one->GetStatus()->liveShots, 8);
    ASSERT_EQ(two->GetStatus()->liveShots, 9);

    // Sides other than 0, 1 and 2 match nothing: the answer is -1 and all 17 shots stay.
    EXPECT_EQ(scene.man->KillShots(3), -1);
    EXPECT_EQ(scene.man->KillShots(-1), -1);
    EXPECT_EQ(Live(), 17);
    // The first side's volleys are aged 3 + 2 = 5 and 2. The answer is 2, the age of the last one
    // made, not the greatest.
    EXPECT_EQ(scene.man->KillShots(0), 2);
    EXPECT_EQ(one->GetStatus()->liveShots, 0);
    EXPECT_EQ(two->GetStatus()->liveShots, 9);
    EXPECT_EQ(scene.man->KillShots(0), -1);
    // A count already at 0 stays there.
    two->GetStatus()->liveShots = 3;
    // Nine shots are removed against a count of 3, which must stop at 0 and not go negative. Their
    // last volley never ran End, hence age 0.
    EXPECT_EQ(scene.man->KillShots(1), 0);
    EXPECT_EQ(two->GetStatus()->liveShots, 0);
    EXPECT_EQ(Live(), 0);

    // The slot the Game calls removes the side's shots.
    scene.man->Fire(one, 6, 0, 0);
    scene.man->Fire(two, 6, 0, 0);
    InstallPlayer();
    // Goes through the link that InstallPlayer fills in, with the same side numbers as KillShots.
    Links<PlayerLinks>().killPlayerShots(1);
    EXPECT_EQ(two->GetStatus()->liveShots, 0);
    EXPECT_EQ(Live(), 4);
    Links<PlayerLinks>().killPlayerShots(2);
    EXPECT_EQ(Live(), 0);
}

// The draws a hit makes, in order, from a seed: rotation, chance, angle, speed, life.
struct HitDraws {
    float rotation;
    bool streak;
    float angle, speed;
    int32_t life;
};
// Must call Rand in the same order and number as the hit does, or every later value shifts.
// Without a streak the hit draws twice, hence the early return; with one, the angle is 0.25 turn
// give or take 0.05, the speed 6 to 10 and the life 40 to 80.
HitDraws DrawsFrom(uint32_t seed) {
    Srand(seed);
    HitDraws d{};
    d.rotation = float(Rand()) / 32767.0f;
    d.streak = float(Rand()) / 32767.0f >= 0.75f;
    if (!d.streak) return d;
    d.angle = 0.25f + (float(Rand()) / 32767.0f - 0.5f) * 0.1f;
    d.speed = 6.0f + float(Rand()) / 32767.0f * 4.0f;
    d.life = 40 + int32_t(float(Rand()) / 32767.0f * 40.0f);
    return d;
}

TEST_F(PShotManTest, AnEnemyHitLeavesASparkAndSometimesAStreakAndTakesTheShot) {
    auto* enemy = new Target;
    scene.Enemy(0, 0, 20, enemy);
    Frame();
    int32_t streaks = 0, sparks = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const HitDraws d = DrawsFrom(seed);
        scene.man->Spawn({.owner = ospel,
                          .type = 6,
                          .kind = PShotMan::kVaroNormal,
                          .x = 5,
                          .y = 10,
                          .vy = -1,
                          .power = 5});
        // Clears the effects of the previous seed, so the counts below are for this hit alone.
        scene.efx->KillAll();
        // Seeded again right before the pass, because DrawsFrom has already used up draws from
        // this seed.
        Srand(seed);
        Pass();
        EXPECT_EQ(Live(), 0);
        EXPECT_EQ(ospel->GetStatus()->liveShots, 0);
        ASSERT_EQ(EfxManProbe(*scene.efx).Sprites().Count(), 1);
        const EfxSprite* spark = EfxManProbe(*scene.efx).Sprites().Head();
        // The spark appears at the shot's own position, not at the enemy's centre.
        EXPECT_EQ(spark->sprite->position.x, 5.0f);
        EXPECT_EQ(spark->sprite->position.y, 10.0f);
        EXPECT_FLOAT_EQ(spark->sprite->rotation, d.rotation);
        EXPECT_EQ(spark->sprite->scale.x, 0.5f);
        ++sparks;
        ASSERT_EQ(EfxManProbe(*scene.efx).Streaks().Count(), d.streak ? 1 : 0);
        if (!d.streak) continue;
        ++streaks;
        const EfxStreak* s = EfxManProbe(*scene.efx).Streaks().Head();
        EXPECT_EQ(s->life, d.life);
        EXPECT_EQ(s->cell, 1u);
        EXPECT_FLOAT_EQ(s->velocity.x, CosTurn(d.angle) * d.speed);
        EXPECT_FLOAT_EQ(s->velocity.y, SinTurn(d.angle) * d.speed);
        EXPECT_FLOAT_EQ(s->width, 0.8f);
    }
    // Twelve seeds must include hits with a streak and hits without, otherwise one branch would go
    // untested.
    EXPECT_GT(streaks, 0);
    EXPECT_LT(streaks, sparks);
    EXPECT_EQ(enemy->hits, 12);
}

TEST_F(PShotManTest, TheTimeStopShotPassesEnemiesThatIgnoreHitsAndCancelsBulletsInATimeStop) {
    auto* ignoring = new StandingZako(13);
    auto* plain = new StandingZako(2);
    scene.Enemy(-100, 0, 20, ignoring);
    scene.Enemy(100, 0, 20, plain);
    Frame();
    // Time-stop shots pass the type-13 enemy; any other kind hits it.
    PShot* through = scene.man->Spawn(
        {.owner = ospel, .type = 16, .kind = PShotMan::kOspelTimeStop, .x = -100, .power = 8});
    // The shot lies right on the type-13 enemy, yet it survives and leaves no spark.
    Pass();
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(EfxManProbe(*scene.efx).Sprites().Count(), 0);
    // The same shot is moved onto the ordinary enemy, so the enemy is the one difference between
    // the two passes.
    through->position.x = 100.0f;
    Pass();
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(EfxManProbe(*scene.efx).Sprites().Count(), 1);
    scene.man->Spawn(
        {.owner = ospel, .type = 13, .kind = PShotMan::kOspelNormal, .x = -100, .power = 4});
    Pass();
    EXPECT_EQ(Live(), 0);
    // The effects are not cleared in this test, so each hit adds one to the running total.
    EXPECT_EQ(EfxManProbe(*scene.efx).Sprites().Count(), 2);

    // An enemy bullet the time-stop shot may cancel.
    auto* bullets = new Target;
    HitCircle* bullet = scene.Enemy(0, 200, 4, bullets, 6);
    bullet->SetUserWord(0, HitCircle::kCancellable);
    Frame();
    // Ten units from the bullet, well within the shot's radius, so distance is not what lets it
    // pass at first.
    scene.man->Spawn(
        {.owner = ospel, .type = 16, .kind = PShotMan::kOspelTimeStop, .y = 210, .power = 8});
    Pass();
    EXPECT_EQ(Live(), 1);
    // Nothing but the time stop changes between these two passes, so it alone decides whether the
    // bullet is hit.
    game->SetTimeStop(true);
    Pass();
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(EfxManProbe(*scene.efx).Sprites().Count(), 3);
    // One hit in total, so the pass before the time stop did not reach the bullet's owner either.
    EXPECT_EQ(bullets->hits, 1);
    game->SetTimeStop(false);
}

} // namespace

/*
 * Checks how VelnoOspel aims its paired darts, retires them and relays their hits. The heading
 * test calls a static function and needs no game, while the others take a live familiar from the
 * fixture's player. They spawn darts or order an attack, then call the familiar's handlers by
 * hand, so the outcome of one move or one contact can be read at once. The live count read through
 * the probe tells whether a dart was kept or given back to the pool.
 */
#include "tests/Game/Player/OspelFixture.h"
#include "tests/Game/Player/VelnoOspelProbe.h"

#include <gtest/gtest.h>

namespace ospeltest {
namespace {

TEST(VelnoOspelHeadings, DartsLeanTowardEachOther) {
    float q1 = 0.0f, q2 = 0.0f;
    // Variant 0, options horizontal: the right-hand dart leans left, the other right.
    VelnoOspel::DartHeadings(0, 0.0f, 0.0f, &q1, &q2);
    EXPECT_FLOAT_EQ(q1, 0.75f - VelnoOspel::kSpin);
    EXPECT_FLOAT_EQ(q2, 0.75f + VelnoOspel::kSpin);
    // Half a turn in the second argument swaps the sides, so the first dart's lean changes sign
    // while 0.75 stays the centre.
    VelnoOspel::DartHeadings(0, 0.5f, 0.0f, &q1, &q2);
    EXPECT_FLOAT_EQ(q1, 0.75f + VelnoOspel::kSpin);
    // Variant 1 throws across the line of its options: lined up vertically (facing
    // -0.25), the darts fly along x.
    VelnoOspel::DartHeadings(1, -0.25f, -0.25f, &q1, &q2);
    // The centre is the options' angle less a quarter turn: -0.25 gives -0.5 here, and 0 gives
    // -0.25 below.
    EXPECT_FLOAT_EQ(q1, -0.5f - VelnoOspel::kSpin);
    EXPECT_FLOAT_EQ(q2, -0.5f + VelnoOspel::kSpin);
    VelnoOspel::DartHeadings(1, 0.0f, 0.0f, &q1, &q2);
    EXPECT_FLOAT_EQ(q1, -0.25f - VelnoOspel::kSpin);
}

class VelnoOspelTest : public OspelFixture {
protected:
    void SetUp() override {
        OspelFixture::SetUp();
        player = Ospel();
        ASSERT_NE(player, nullptr);
        velno = Familiar(player);
        ASSERT_NE(velno, nullptr);
    }
    POspel* player = nullptr;
    VelnoOspel* velno = nullptr;
};

TEST_F(VelnoOspelTest, DartLeavesOnTheFrameItIsMoreThan32PastTheTop) {
    // After one move: 32 past the top stays, 33 past goes.
    VelnoOspelDart* stays = velno->SpawnDart(0, kScreenTop - 4.0f, 0, -28.0f, 1, 1, 1, 0);
    VelnoOspelDart* goes = velno->SpawnDart(50, kScreenTop - 5.0f, 0, -28.0f, 1, 1, 1, 0);
    ASSERT_TRUE(stays && goes);
    // The move comes before the edge test: -4 - 28 = -32 is kept, -5 - 28 = -33 is dropped. The
    // pointer to the dropped dart must not be read after this call.
    velno->HandleEnd(0);
    EXPECT_EQ(VelnoOspelProbe(*velno).LiveDarts(), 1);
    EXPECT_FLOAT_EQ(stays->position.y, kScreenTop - 32.0f);
    EXPECT_FLOAT_EQ(stays->sprite->position.y, kScreenTop - 32.0f);
}

TEST_F(VelnoOspelTest, FullPoolThrowsFewerDarts) {
    for (int32_t i = 0; i < VelnoOspel::kDarts; ++i)
        ASSERT_NE(velno->SpawnDart(0, 0, 0, 0, 1, 1, 1, 0), nullptr);
    // No HandleEnd ran in between, so no place has come free; a full pool answers with null, which
    // callers must expect.
    EXPECT_EQ(velno->SpawnDart(0, 0, 0, 0, 1, 1, 1, 0), nullptr);
    EXPECT_EQ(VelnoOspelProbe(*velno).LiveDarts(), VelnoOspel::kDarts);
}

TEST_F(VelnoOspelTest, HitsEnemiesAndIgnoresShotsAndHitProofEnemies) {
    struct Case {
        int32_t group;
        int32_t zakoType; // -1: no small enemy
        bool hits;
    };
    const Case cases[] = {{3, -1, true},  {4, -1, true},  {15, -1, true},
                          {6, -1, false}, {7, -1, false}, {3, 13, false}};
    for (const Case& c : cases) {
        SProc* owner = nullptr;
        int32_t* hits = nullptr;
        if (c.zakoType >= 0) {
            auto* z = new shottest::StandingZako(c.zakoType);
            owner = z;
            hits = &z->hits;
        } else {
            auto* t = new shottest::Target;
            owner = t;
            hits = &t->hits;
        }
        HitCircle* enemy = scene.Enemy(0, 0, 10, owner, c.group);
        host.RunFrames(1);
        VelnoOspelDart* dart = velno->SpawnDart(0, 0, 0, 0, 1, 1, 5, 0);
        ASSERT_NE(dart, nullptr);
        // The partner has to be set first, since the event carries just the dart.
        dart->SetPartner(enemy);
        velno->HandleUser(HitCircle::kEventContact, EventArg<HitCircle>(dart));
        EXPECT_EQ(*hits, c.hits ? 1 : 0) << c.group;
        EXPECT_EQ(dart->IsDisabled(), c.hits ? 1 : 0) << c.group;
        velno->HandleEnd(0); // a dart that hit is gone, another flies on
        EXPECT_EQ(VelnoOspelProbe(*velno).LiveDarts(), c.hits ? 0 : 1);
        // A dart that hit went back in HandleEnd; the survivor is deleted here so that the next
        // case counts from an empty pool.
        if (!c.hits) delete dart;
    }
}

TEST_F(VelnoOspelTest, OrderThreeChangesNothing) {
    Step(); // the options take their places beside her
    velno->Command(VelnoOspel::kAttack, 0);
    EXPECT_EQ(VelnoOspelProbe(*velno).LiveDarts(), 2);
    velno->Command(VelnoOspel::kReturn, 0);
    EXPECT_EQ(VelnoOspelProbe(*velno).LiveDarts(), 2);
    EXPECT_EQ(*velno->GetStateBlock(), 0);
    velno->HandleEnd(0);
    EXPECT_EQ(VelnoOspelProbe(*velno).LiveDarts(), 2);
}

} // namespace
} // namespace ospeltest

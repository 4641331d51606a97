// The multiplier rays: spawning only from level 2, the pool's limit, the brightness over a
// ray's life and the priority by game mode.
#include "Game/Core/DrawPriority.h"
#include "tests/Game/Player/MultiplierRaysProbe.h"
#include "tests/Game/Player/SubProcFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cmath>

using namespace playertest;

namespace {

// Rays are taken from the player's own parts, so the multiplier in the player's status drives
// spawning as the game steps.
class MultiplierRaysTest : public SubProcFixture {
protected:
    MultiplierRays* RaysOf(Player* p) { return Sub<MultiplierRays>(p, "MultiplierRays"); }
};

TEST_F(MultiplierRaysTest, NoneSpawnAtLevelOneAndTheOutOnesFinishTheirLife) {
    TestCharacter* p = Make(0);
    MultiplierRays* rays = RaysOf(p);
    ASSERT_NE(rays, nullptr);
    p->GetStatus()->multiplier = 1;
    Step(300);
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetRays()->Count(), 0);
    p->GetStatus()->multiplier = 8;
    // The test waits for the first spawn instead of assuming a frame for it.
    while (MultiplierRaysProbe(*rays).GetRays()->Count() == 0)
        Step();
    // Dropping the level stops further spawns but does not remove the rays already out, so the
    // count stays at 4 until they expire together.
    p->GetStatus()->multiplier = 0;
    // Spawned after the update: written from the next frame, ages 1 to 39.
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetShapes()->GetDrawCount(), 0);
    Step();
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetShapes()->GetDrawCount(), 4);
    // With the frame above this makes 39 frames since the spawn, the last on which the four rays
    // exist. The 40th removes them and clears the draw count.
    Step(38);
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetRays()->Count(), 4);
    Step();
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetRays()->Count(), 0);
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetShapes()->GetDrawCount(), 0);
}

TEST_F(MultiplierRaysTest, ASpawnWithEighteenOutAddsTwo) {
    TestCharacter* p = Make(0);
    MultiplierRays* rays = RaysOf(p);
    // Each spawn adds four rays, so five calls fill the pool to exactly 20.
    for (int32_t i = 0; i < 5; ++i)
        rays->Spawn(3);
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetRays()->Count(), 20);
    // Deleting a ray also unlinks it, so the second GetHead returns the next ray and 18 remain.
    // The following spawn then has room for only two of its four.
    delete static_cast<MultiplierRay*>(MultiplierRaysProbe(*rays).GetRays()->GetHead());
    delete static_cast<MultiplierRay*>(MultiplierRaysProbe(*rays).GetRays()->GetHead());
    rays->Spawn(3);
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetRays()->Count(), 20);
    rays->HandleKill(0);
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetRays()->Count(), 0);
    // Spawning after the kill shows that the pool's places were given back, not just hidden.
    rays->Spawn(3);
    EXPECT_EQ(MultiplierRaysProbe(*rays).GetRays()->Count(), 4);
}

TEST_F(MultiplierRaysTest, ARayPeaksAtAgeTwentyAndDrawsByGameMode) {
    TestCharacter* p = Make(0);
    MultiplierRays* rays = RaysOf(p);
    // Level 0 keeps the game from spawning rays of its own, so those in the list come from the
    // Spawn call below.
    p->GetStatus()->multiplier = 0;
    Pos(p)[0] = -20.0f;
    Pos(p)[1] = 40.0f;
    rays->Spawn(2);
    DrawStep(20);
    const std::vector<SGpVertexD>& v =
        SGpObj_PrimIndexedProbe(*MultiplierRaysProbe(*rays).GetShapes()).GetVertices();
    const MultiplierRay* ray =
        static_cast<const MultiplierRay*>(MultiplierRaysProbe(*rays).GetRays()->GetHead());
    ASSERT_EQ(ray->age, 20);
    const uint32_t centre = v[3].colour;
    // 51 * 20 / 20.5 is about 49.76; adding 0.5 and truncating gives 50, or 0x32. The centre
    // carries that value in its opacity and all three colour channels, making 0x32323232.
    const uint32_t peak = uint32_t(0.2f * 20.0f / 20.5f * 255.0f + 0.5f);
    EXPECT_EQ(centre, peak << 24 | peak << 16 | peak << 8 | peak);
    EXPECT_EQ(v[3].x, -20.0f);
    EXPECT_EQ(v[3].y, 40.0f);
    EXPECT_EQ(v[0].colour & 0xFFFFFFu, 0u); // the edges are black, only their opacity shows
    // The tip, 65 out and turned by 20 / 120 turn from the ray's own angle.
    EXPECT_NEAR(std::hypot(v[2].x + 20.0f, v[2].y - 40.0f), 65.0f, 1e-3f);
    EXPECT_TRUE(Entered(kPrioFieldAdd, MultiplierRaysProbe(*rays).GetShapes()));
    game->GetSettings()->gameMode = 1;
    // A new frame must be drawn for the changed mode to show: the shapes then enter at the near
    // priority and no longer at the field one.
    DrawStep();
    EXPECT_TRUE(Entered(kPrioNearAdd, MultiplierRaysProbe(*rays).GetShapes()));
    EXPECT_FALSE(Entered(kPrioFieldAdd, MultiplierRaysProbe(*rays).GetShapes()));
}

} // namespace

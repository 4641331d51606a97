// The beam through trail-pool nodes: the pool's start-up state, the nodes a build takes
// and gives back, the collision circles along the line and the strip it draws.
#include "Game/Stage/TrailBeam.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Stage/HitGroups.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Effect/TrailNodeProbe.h"
#include "tests/Game/Stage/TrailBeamProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TrailBeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Resident<HitGroups>().Build());
        ASSERT_TRUE(Resident<ObjPool<TrailNode>>().Build(kTrailPoolCapacity));
    }
    void TearDown() override {
        Resident<ObjPool<TrailNode>>().Drop();
        Resident<HitGroups>().Drop();
    }
};

TEST_F(TrailBeamTest, PoolStartsFullAndBuildsGiveNodesBack) {
    ObjPool<TrailNode>* pool = TrailPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Capacity(), 1024);
    EXPECT_EQ(pool->FreeCount(), 1024);
    {
        TrailBeam beam;
        beam.Build(6, 10, 20, 0.1f, 3.0f, 4.0f);
        EXPECT_EQ(TrailBeamProbe(beam).GetNodeCount(), 6);
        EXPECT_EQ(pool->FreeCount(), 1018);
        // Nodes along the beam at i / 5, the end nodes without a wobble.
        int32_t i = 0;
        for (SNode* n = TrailBeamProbe(beam).FirstNode(); n; n = n->GetNext(), ++i) {
            const auto* node = static_cast<TrailNode*>(n);
            EXPECT_EQ(TrailNodeProbe(*node).GetPeriod(), 0);
            EXPECT_EQ(node->Offset(), 0.0f);
            EXPECT_EQ(node->GetCycles(), 0);
            if (i == 0 || i == 5) {
                EXPECT_EQ(TrailNodeProbe(*node).GetAmplitude(), 0.0f);
            } else {
                EXPECT_GE(TrailNodeProbe(*node).GetAmplitude(), 3.0f);
            }
        }
        // The first step ends the first period; afterwards the ends stay at 0 and 1.
        for (int32_t f = 0; f < 100; ++f)
            beam.Update();
        const auto* first = TrailBeamProbe(beam).FirstNode();
        EXPECT_GE(first->GetCycles(), 1);
        EXPECT_EQ(first->GetAlong(), 0.0f);
        EXPECT_EQ(first->Offset(), 0.0f);
        beam.Build(3, 10, 20, 0.1f, 3.0f, 4.0f);
        EXPECT_EQ(pool->FreeCount(), 1021);
    }
    EXPECT_EQ(pool->FreeCount(), 1024);
}

TEST_F(TrailBeamTest, CirclesAlongTheLine) {
    TrailBeam beam;
    EXPECT_EQ(TrailBeamProbe(beam).Circle(0).GetGroup(), TrailBeam::kCircleGroup);
    EXPECT_EQ(TrailBeamProbe(beam).Circle(31).GetRadius(), 5.0f);
    const SVec2 start(10.0f, 20.0f), end(10.0f, 120.0f); // 100 pixels apart
    beam.SetEnds(&start, &end);
    beam.Update();
    for (int32_t i = 0; i < TrailBeam::kCircleCount; ++i) {
        EXPECT_EQ(TrailBeamProbe(beam).Circle(i).IsDisabled(), i < 14 ? 0 : 1) << i;
        if (i < 14) {
            EXPECT_NEAR(TrailBeamProbe(beam).CirclePosition(i).y, 20.0f + 7.5f * float(i), 1e-4f)
                << i;
        }
    }
    beam.SetHitDisabled(1);
    beam.Update();
    EXPECT_EQ(TrailBeamProbe(beam).Circle(0).IsDisabled(), 1);
    beam.SetHitRadius(8.0f);
    EXPECT_EQ(TrailBeamProbe(beam).Circle(3).GetRadius(), 8.0f);
}

} // namespace

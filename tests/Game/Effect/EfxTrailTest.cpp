/*
 * Checks how a trail stores its points and builds a strip of quads from them. The tests feed
 * points through Add, run End so that the trail rebuilds its vertices, and read those back through
 * a probe. A rebuild draws the stored widths first and narrows them afterwards, so the number of
 * End calls decides which width a check sees. The last check skips the rebuild and asks the trail
 * for a single edge.
 */
#include "tests/Game/Effect/EfxFixture.h"

#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cmath>

namespace {

using efxtest::EfxFixture;

class EfxTrailTest : public EfxFixture {
protected:
    void SetUp() override {
        EfxFixture::SetUp();
        cell.texture = {nullptr, 0};
        cell.uv[0] = SVec2(0.0f, 0.0f), cell.uv[1] = SVec2(1.0f, 0.0f);
        cell.uv[2] = SVec2(0.0f, 1.0f), cell.uv[3] = SVec2(1.0f, 1.0f);
    }
    void Add(EfxTrail* t, float x, float y, float w = 4.0f) {
        const SVec4 p(x, y, 3.0f, 1.0f);
        t->AddPoint(&p, w, &cell);
    }
    SGpCell cell{};
};

TEST_F(EfxTrailTest, KeepsMaxPointsPlusOneNewestFirst) {
    EfxTrail* t = efx->SpawnTrail({.maxPoints = 3});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->edgeOpacity, 1.0f);
    EXPECT_EQ(t->strip.GetPrimCount(), 3);
    for (int32_t i = 0; i < 5; ++i)
        Add(t, float(i), 0.0f);
    // Three quads need four edges. Of the five points added, the oldest, at x = 0, has been
    // dropped.
    ASSERT_EQ(t->points.size(), 4u);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(t->points[size_t(i)].position.x, float(4 - i)) << i;
    // The pool holds 64; the 65th spawn is refused.
    for (int32_t i = 1; i < 64; ++i)
        ASSERT_NE(efx->SpawnTrail({.maxPoints = 2}), nullptr);
    EXPECT_EQ(efx->SpawnTrail({.maxPoints = 2}), nullptr);
}

TEST_F(EfxTrailTest, TwoPointsGiveOneTransparentQuad) {
    EfxTrail* t = efx->SpawnTrail({.maxPoints = 4, .widthDecay = 0.5f});
    Add(t, 0.0f, 0.0f); // oldest
    Add(t, 10.0f, 0.0f);
    End();
    EXPECT_EQ(t->strip.GetDrawCount(), 1);
    const auto& v = SGpObj_PrimIndexedProbe(t->strip).GetVertices();
    // Newest first, the path running along +x: out[0] a quarter turn on, at +y.
    const float want[4][2] = {{10.0f, 4.0f}, {10.0f, -4.0f}, {0.0f, 4.0f}, {0.0f, -4.0f}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[size_t(i)].x, want[i][0], 1e-4f) << i;
        EXPECT_NEAR(v[size_t(i)].y, want[i][1], 1e-4f) << i;
        EXPECT_EQ(v[size_t(i)].z, 3.0f);
        EXPECT_EQ(v[size_t(i)].colour >> 24, 0u) << i;
    }
    // Every rebuild narrows every point once more.
    EXPECT_EQ(t->points[0].halfWidth, 2.0f);
    End();
    // The first rebuild drew half-width 4 and left 2 behind, which this second one draws.
    EXPECT_NEAR(v[0].y, 2.0f, 1e-4f);
}

TEST_F(EfxTrailTest, JointsAreOpaqueAndWidthDecays) {
    for (float decay : {1.0f, 0.0f}) {
        efx->KillAll();
        EfxTrail* t = efx->SpawnTrail({.maxPoints = 8, .widthDecay = decay});
        Add(t, 0.0f, 20.0f);
        Add(t, 0.0f, 10.0f);
        Add(t, 0.0f, 0.0f);
        End();
        const auto& v = SGpObj_PrimIndexedProbe(t->strip).GetVertices();
        EXPECT_EQ(t->strip.GetDrawCount(), 2);
        // Each quad has four vertices of its own, so index 2 starts the far edge of the first quad
        // and index 6 that of the second.
        EXPECT_EQ(v[2].colour >> 24, 255u); // the joint
        EXPECT_EQ(v[6].colour >> 24, 0u);   // the oldest edge
        EXPECT_NEAR(std::fabs(v[0].x), 4.0f, 1e-4f);
        End();
        // With a decay of 0 the first rebuild is still 4 wide and only the second collapses.
        EXPECT_NEAR(std::fabs(v[0].x), 4.0f * decay, 1e-4f) << decay;
    }
    // A path that turns straight back by half a turn: the mitre swings the other way and
    // lies along the path.
    efx->KillAll();
    EfxTrail* t = efx->SpawnTrail({.maxPoints = 8});
    Add(t, 0.0f, 0.0f);
    Add(t, 10.0f, 0.0f);
    Add(t, 0.0f, 0.0f);
    SVec4 e[2];
    // Point 1 is the turn at x = 10, so a half-width of 4 along the path gives 6 and 14.
    t->ComputeEdge(1, e);
    EXPECT_NEAR(e[0].x, 6.0f, 1e-4f);
    EXPECT_NEAR(e[1].x, 14.0f, 1e-4f);
    EXPECT_NEAR(e[0].y, 0.0f, 1e-4f);
}

} // namespace

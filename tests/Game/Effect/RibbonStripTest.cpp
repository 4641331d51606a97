#include "Game/Effect/RibbonStrip.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Effect/StripFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cmath>

using namespace striptest;

namespace {

constexpr float kR2 = 1.41421354f; // 2 x 0.70710677

struct Want {
    float x, y;
};

class RibbonStripTest : public StripFixture {
protected:
    static void ExpectPositions(const std::vector<SGpVertexDT>& got, std::vector<Want> want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << "vertex " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << "vertex " << i;
        }
    }
    // A fan's entries in the order the fan writer puts them down.
    static std::vector<Want> FanOrder(const std::vector<Want>& entries) {
        const int32_t n = int32_t(entries.size());
        std::vector<Want> out{entries[0]};
        for (int32_t j = 1; j < n; ++j)
            out.push_back(entries[size_t((j & 1) ? (j + 1) / 2 : n - j / 2)]);
        return out;
    }
};

TEST_F(RibbonStripTest, TwoPointsGiveACapASegmentAndACap) {
    RibbonPoint p[2] = {{0, 0, 0, 2, 255}, {10, 0, 0, 2, 255}};
    BuildRibbonStrip(p, 2, &textured, 0);
    const auto strips = Strips(textured);
    ASSERT_EQ(strips.size(), 3u);
    // The half disc behind the start, from +n round through -x to -n.
    ExpectPositions(
        strips[0],
        FanOrder({{0, 0}, {0, 2}, {0, 2}, {-kR2, kR2}, {-2, 0}, {-kR2, -kR2}, {0, -2}, {0, -2}}));
    // E0 E1 S0 S1 F0 F1, the edges with the brush's rim coordinates.
    ExpectPositions(strips[1], {{0, 2}, {10, 2}, {0, 0}, {10, 0}, {0, -2}, {10, -2}});
    const float uv[6][2] = {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(strips[1][i].u, uv[i][0]) << i;
        EXPECT_FLOAT_EQ(strips[1][i].v, uv[i][1]) << i;
        EXPECT_EQ(strips[1][i].colour, 0xFFFFFFFFu) << i;
    }
    ExpectPositions(
        strips[2],
        FanOrder({{10, 0}, {10, -2}, {10 + kR2, -kR2}, {12, 0}, {10 + kR2, kR2}, {10, 2}}));
    // The diagonal rim points take the radial rule's coordinates.
    const auto& diagonal = strips[2][size_t(4)]; // fan entry 4: (11.41, 1.41)
    EXPECT_FLOAT_EQ(diagonal.u, 0.14644662f);
    EXPECT_FLOAT_EQ(diagonal.v, 0.85355341f);
    EXPECT_EQ(p[0].z, 0.0f);
    EXPECT_EQ(p[1].z, 0.0f);
}

TEST_F(RibbonStripTest, PointColoursFollowTheFlag) {
    struct Case {
        uint8_t flag;
        uint32_t word;
        uint32_t argb;
    };
    const Case cases[] = {
        {0, 255, 0xFFFFFFFFu}, {0, 64, 0x40FFFFFFu}, {1, 0x80FF4020u, 0x802040FFu}};
    for (const Case& c : cases) {
        SGpObj_PrimDT prim;
        ASSERT_EQ(prim.AllocVertices(64), 0);
        RibbonPoint p[2] = {{0, 0, 0, 2, c.word}, {10, 0, 0, 2, c.word}};
        BuildRibbonStrip(p, 2, &prim, c.flag);
        for (const auto& strip : Strips(prim))
            for (const auto& v : strip)
                EXPECT_EQ(v.colour, c.argb) << c.word;
    }
}

TEST_F(RibbonStripTest, OnePointIsATexturedSquare) {
    RibbonPoint p{5, 6, 0.25f, 3, 128};
    BuildRibbonStrip(&p, 1, &textured, 1);
    const auto strips = Strips(textured);
    ASSERT_EQ(strips.size(), 1u);
    ExpectPositions(strips[0], {{2, 3}, {8, 3}, {2, 9}, {8, 9}});
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strips[0][i].u, uv[i][0]);
        EXPECT_EQ(strips[0][i].v, uv[i][1]);
        EXPECT_EQ(strips[0][i].z, 0.25f);
        EXPECT_EQ(strips[0][i].colour, 0x80FFFFFFu); // the word is the opacity, flag or not
    }
}

TEST_F(RibbonStripTest, StraightRunsOnWithoutAJoin) {
    RibbonPoint p[3] = {{0, 0, 0, 2, 255}, {10, 0, 0, 2, 255}, {20, 0, 0, 2, 255}};
    BuildRibbonStrip(p, 3, &textured, 0);
    const auto strips = Strips(textured);
    ASSERT_EQ(strips.size(), 4u); // cap, segment, segment, cap
    EXPECT_EQ(strips[0].size(), 8u);
    ExpectPositions(strips[1], {{0, 2}, {10, 2}, {0, 0}, {10, 0}, {0, -2}, {10, -2}});
    ExpectPositions(strips[2], {{10, 2}, {20, 2}, {10, 0}, {20, 0}, {10, -2}, {20, -2}});
    EXPECT_EQ(strips[3].size(), 6u);
}

TEST_F(RibbonStripTest, AGentleTurnMitresTheInnerEdgeAndRoundsTheOuter) {
    // Turning towards +y: the + side (n = (0, 1)) is inside the turn.
    RibbonPoint p[3] = {{0, 0, 0, 2, 255}, {10, 0, 0, 2, 255}, {20, 5, 0, 2, 255}};
    BuildRibbonStrip(p, 3, &textured, 0);
    const auto strips = Strips(textured);
    ASSERT_EQ(strips.size(), 5u); // cap, segment, join, segment, cap
    // Both inner edges meet at y = 2 on the second edge's offset line.
    EXPECT_NEAR(strips[1][1].x, 9.52786f, 1e-4f);
    EXPECT_NEAR(strips[1][1].y, 2.0f, 1e-5f);
    EXPECT_NEAR(strips[3][0].x, strips[1][1].x, 1e-6f); // the next segment starts there
    EXPECT_NEAR(strips[3][0].y, strips[1][1].y, 1e-6f);
    // The outer join: one triangle from -n to -m, both in octant 6.
    const float m = 1.0f / std::sqrt(1.25f); // |(-5, 10)| / 10 normalised: (-0.447, 0.894)
    ExpectPositions(strips[2], {{10, 0}, {10, -2}, {10 + 2 * 0.5f * m, -2 * m}});
    // The outer edge of the second segment starts unmitred on its own normal.
    EXPECT_NEAR(strips[3][4].x, 10 + 2 * 0.5f * m, 1e-4f);
    EXPECT_NEAR(strips[3][4].y, -2 * m, 1e-4f);
}

TEST_F(RibbonStripTest, ATurnBackCutsTheRibbonIntoHalfOpaqueCappedPieces) {
    RibbonPoint p[3] = {{0, 0, 0, 2, 200}, {10, 0, 0, 2, 200}, {0, 1, 0, 2, 200}};
    BuildRibbonStrip(p, 3, &textured, 0);
    EXPECT_EQ(p[0].z, 0.0f);
    EXPECT_EQ(p[1].z, 0.0005f);
    EXPECT_EQ(p[2].z, 0.0f);
    const auto strips = Strips(textured);
    // Piece 1: cap, segment, end cap at the cut; piece 2: start cap there, segment, cap.
    ASSERT_EQ(strips.size(), 6u);
    auto alphas = [](const std::vector<SGpVertexDT>& s) {
        std::vector<uint32_t> a;
        for (const auto& v : s)
            a.push_back(Alpha(v.colour));
        return a;
    };
    EXPECT_EQ(alphas(strips[1]), (std::vector<uint32_t>{200, 100, 200, 100, 200, 100}));
    for (size_t s : {2u, 3u})
        for (uint32_t a : alphas(strips[s]))
            EXPECT_EQ(a, 100u) << s;
    EXPECT_EQ(alphas(strips[4]).front(), 100u);
    EXPECT_EQ(alphas(strips[4]).back(), 200u);
    // The first piece lies at z 0, the second was drawn after the point was raised.
    EXPECT_EQ(strips[2][0].z, 0.0f);
    EXPECT_EQ(strips[3][0].z, 0.0005f);
    EXPECT_EQ(strips[3][0].x, 10.0f);
}

TEST_F(RibbonStripTest, OctantsAndCaps) {
    struct Case {
        float x, y;
        int32_t octant;
    };
    const Case cases[] = {{1, 1, 0},  {0, 1, 1},  {-1, 0, 3},   {0, -1, 6},  {1, 0, 0},
                          {1, -1, 7}, {-1, 1, 3}, {-1, 2, 2},   {-1, -1, 4}, {-1, -2, 5},
                          {0, 0, 0},  {2, 1, 0},  {0.5f, -1, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(DirectionOctant(c.x, c.y), c.octant) << c.x << ", " << c.y;
    StripVertex scratch[10];
    const SVec3 centre(0, 0, 0);
    const SVec4 colour(1, 1, 1, 1);
    const SVec2 a(1, 0.1f), b(1, 0.5f), c(1, -0.1f), zero(0, 0);
    // Both ends in one octant: one triangle, even from b back round to a.
    EXPECT_EQ(BuildCapFan(scratch, &centre, &a, &b, 4, &colour, &textured), 3);
    EXPECT_EQ(BuildCapFan(scratch, &centre, &b, &a, 4, &colour, &textured), 3);
    // From just below +x round to just above it crosses all eight directions.
    EXPECT_EQ(BuildCapFan(scratch, &centre, &a, &c, 4, &colour, &textured), 10);
    EXPECT_EQ(BuildCapFan(scratch, &centre, &zero, &b, 4, &colour, &textured), 0);
    EXPECT_EQ(Strips(textured).size(), 3u);
    SVec2 x;
    const SVec2 p0(0, 0), p1(10, 0), q0(5, -5), q1(5, 5);
    EXPECT_FLOAT_EQ(IntersectLines(&p0, &p1, &q0, &q1, &x), 0.5f);
    EXPECT_FLOAT_EQ(x.x, 5.0f);
    EXPECT_FLOAT_EQ(x.y, 0.0f);
}

TEST_F(RibbonStripTest, DegeneratePointsWriteNoBrokenGeometry) {
    // A repeated point is passed over: the same ribbon as without it.
    RibbonPoint once[2] = {{0, 0, 0, 2, 255}, {10, 0, 0, 2, 255}};
    RibbonPoint twice[3] = {{0, 0, 0, 2, 255}, {0, 0, 0, 2, 255}, {10, 0, 0, 2, 255}};
    SGpObj_PrimDT a, b;
    ASSERT_EQ(a.AllocVertices(64), 0);
    ASSERT_EQ(b.AllocVertices(64), 0);
    BuildRibbonStrip(once, 2, &a, 0);
    BuildRibbonStrip(twice, 3, &b, 0);
    ASSERT_EQ(a.GetCurVertex(), b.GetCurVertex());
    for (int32_t i = 0; i < a.GetCurVertex(); ++i) {
        EXPECT_EQ(SGpObj_PrimIndexedProbe(a).GetVertices()[size_t(i)].x,
                  SGpObj_PrimIndexedProbe(b).GetVertices()[size_t(i)].x)
            << i;
        EXPECT_EQ(SGpObj_PrimIndexedProbe(a).GetVertices()[size_t(i)].y,
                  SGpObj_PrimIndexedProbe(b).GetVertices()[size_t(i)].y)
            << i;
    }
    // Points all on one spot have no direction: nothing.
    RibbonPoint still[3] = {{4, 4, 0, 2, 255}, {4, 4, 0, 2, 255}, {4, 4, 0, 2, 255}};
    BuildRibbonStrip(still, 3, &textured, 0);
    EXPECT_EQ(textured.GetCurVertex(), 0);
    // Random polylines with repeats and reversals into a small primitive: every vertex
    // finite, and the cursor never past the storage.
    Srand(7);
    for (int32_t round = 0; round < 50; ++round) {
        SGpObj_PrimDT small;
        ASSERT_EQ(small.AllocVertices(200), 0);
        RibbonPoint pts[24];
        for (RibbonPoint& q : pts) {
            q = {float(Rand() % 9) * 4.0f, float(Rand() % 9) * 4.0f, 0, float(Rand() % 5), 255};
        }
        BuildRibbonStrip(pts, 24, &small, uint8_t(round & 1));
        EXPECT_LE(small.GetCurVertex(), small.GetVertexCount());
        for (int32_t i = 0; i < small.GetCurVertex(); ++i) {
            const SGpVertexDT& v = SGpObj_PrimIndexedProbe(small).GetVertices()[size_t(i)];
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
                        std::isfinite(v.u) && std::isfinite(v.v))
                << "round " << round << " vertex " << i;
        }
    }
}

} // namespace

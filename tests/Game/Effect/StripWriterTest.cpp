/*
 * Checks what the strip writers and the ring builder put into a primitive, by writing small inputs
 * and reading the closed strips back. Numbered vertices differ in position, texture and opacity,
 * so a result shows which input it came from. Some tests add to a primitive that already holds
 * strips and count on the earlier ones still being there.
 */
#include "Game/Effect/StripWriter.h"
#include "Game/Effect/RingStrip.h"
#include "tests/Game/Effect/StripFixture.h"

#include <cmath>

using namespace striptest;

namespace {

// Vertex i at (i, 10 i, 0) with texture (i / 10, 1 - i / 10) and opacity (i + 1) / 10.
std::vector<StripVertex> Numbered(int32_t n) {
    std::vector<StripVertex> v;
    // Vertex 4, for example, is at (4, 40) with texture (0.4, 0.6) and opacity 0.5. Opacity would
    // pass 1 beyond ten vertices.
    for (int32_t i = 0; i < n; ++i)
        v.push_back({float(i), 10.0f * float(i), 0.0f, float(i) / 10.0f, 1.0f - float(i) / 10.0f,
                     1.0f, 1.0f, 1.0f, float(i + 1) / 10.0f});
    return v;
}

class StripWriterTest : public StripFixture {};

TEST_F(StripWriterTest, WritesInOrderOrAsAFanAndEndsTheStrip) {
    struct Case {
        uint32_t flags;
        int32_t n;
        std::vector<int32_t> order;
    };
    // A fan becomes a strip by taking vertices from both ends in turn after the first. With five,
    // 0 1 4 2 3 gives the triangles 0 1 4, 1 4 2 and 4 2 3, which together cover the polygon.
    const Case cases[] = {
        {kStripInOrder, 4, {0, 1, 2, 3}},
        {kStripFan, 5, {0, 1, 4, 2, 3}},
        {kStripFan, 6, {0, 1, 5, 2, 4, 3}},
        {kStripFan | kStripOwnColours, 3, {0, 1, 2}},
        {0x10, 4, {}}, // no such order: an empty strip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " n " << c.n);
        SGpObj_PrimDT prim;
        ASSERT_EQ(prim.AllocVertices(16), 0);
        const std::vector<StripVertex> v = Numbered(c.n);
        WriteStripVertices(v.data(), c.n, c.flags, &prim);
        const auto strips = Strips(prim);
        ASSERT_EQ(strips.size(), 1u);
        ASSERT_EQ(strips[0].size(), c.order.size());
        for (size_t j = 0; j < c.order.size(); ++j) {
            const StripVertex& want = v[size_t(c.order[j])];
            const auto& got = strips[0][j];
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.u, want.u);
            EXPECT_EQ(got.v, want.v);
            // Without kStripOwnColours the first vertex's opacity goes to the whole strip. With
            // it, vertex 1 keeps its own 0.2, which is 51 of 255.
            const float a = (c.flags & kStripOwnColours) ? want.a : v[0].a;
            EXPECT_EQ(Alpha(got.colour), uint32_t(std::lround(a * 255.0f)));
        }
    }
}

TEST_F(StripWriterTest, AStripThatDoesNotFitIsLeftOutWhole) {
    SGpObj_PrimDT prim;
    ASSERT_EQ(prim.AllocVertices(8), 0);
    const std::vector<StripVertex> v = Numbered(6);
    WriteStripVertices(v.data(), 6, kStripInOrder, &prim);
    // Six of the eight vertices are used, so this strip would need twelve. It adds neither
    // vertices nor an end, which leaves room for the next two to fill the buffer exactly.
    WriteStripVertices(v.data(), 6, kStripInOrder, &prim);
    WriteStripVertices(v.data(), 2, kStripInOrder, &prim);
    EXPECT_EQ(prim.GetCurVertex(), 8);
    const auto strips = Strips(prim);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].size(), 6u);
    EXPECT_EQ(strips[1].size(), 2u);
    WriteStripVertices(v.data(), 0, kStripInOrder, &prim); // nothing, not even an end
    EXPECT_EQ(prim.GetDrawCount(), 2);
}

TEST_F(StripWriterTest, LineOrdersDrawEachSegmentWithClearEdges) {
    std::vector<StripVertex> v = Numbered(5);
    // Puts the first segment along the x axis, so that the offsets of its edges come out as whole
    // pixels.
    v[0].x = 0, v[0].y = 0, v[1].x = 10, v[1].y = 0;
    WriteColorVertices(v.data(), 3, kStripPolyline | kStripOwnColours, &coloured);
    auto strips = Strips(coloured);
    ASSERT_EQ(strips.size(), 2u);
    // One pixel either side of the spine (and one back), opacity 0 on the edges.
    const float want[6][3] = {{-1, 1, 0},    {9, 1, 0},   {0, 0, 0.1f},
                              {10, 0, 0.2f}, {-1, -1, 0}, {9, -1, 0}};
    // The six vertices are three pairs: one edge, the spine, the other edge. For the start (0, 0),
    // one pixel back and one to the side gives (-1, 1) and (-1, -1). Only the spine keeps the
    // points' opacity, so the line fades out towards both sides.
    ASSERT_EQ(strips[0].size(), 6u);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(strips[0][size_t(i)].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(strips[0][size_t(i)].y, want[i][1]) << i;
        EXPECT_EQ(Alpha(strips[0][size_t(i)].colour), uint32_t(std::lround(want[i][2] * 255))) << i;
    }
    // Pairs take (0, 1) and (2, 3) of five; the fifth has no partner.
    SGpObj_PrimD pairs;
    ASSERT_EQ(pairs.AllocVertices(64), 0);
    WriteColorVertices(v.data(), 5, kStripLinePairs, &pairs);
    EXPECT_EQ(Strips(pairs).size(), 2u);
    // The in-order colour writer leaves texture coordinates out: the format has none.
    SGpObj_PrimD plain;
    ASSERT_EQ(plain.AllocVertices(64), 0);
    WriteColorVertices(v.data(), 4, kStripInOrder, &plain);
    ASSERT_EQ(Strips(plain).size(), 1u);
    EXPECT_EQ(Strips(plain)[0].size(), 4u);
}

TEST_F(StripWriterTest, RingStripClosesOnItself) {
    const SVec3 centre(100, 50, 0.5f);
    const SVec4 inner(1, 0, 0, 1), outer(0, 0, 1, 0);
    // Four segments need five pairs of inner and outer vertices, the last repeating the first to
    // close the ring. The final 0.5 flattens it vertically: a quarter turn on, the inner radius 10
    // reaches only y = 55 and the outer 20 only y = 60.
    BuildRingStrip(&coloured, &centre, &inner, &outer, 10, 20, 4, 0.5f);
    const auto strips = Strips(coloured);
    ASSERT_EQ(strips.size(), 1u);
    const auto& s = strips[0];
    ASSERT_EQ(s.size(), 10u);
    const float want[10][2] = {{110, 50}, {120, 50}, {100, 55}, {100, 60}, {90, 50},
                               {80, 50},  {100, 45}, {100, 40}, {110, 50}, {120, 50}};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(s[i].x, want[i][0], 1e-4f) << i;
        EXPECT_NEAR(s[i].y, want[i][1], 1e-4f) << i;
        EXPECT_EQ(s[i].z, 0.5f);
        // Even vertices are inner, opaque red, and odd ones outer, blue with opacity 0; alpha is
        // the top byte.
        EXPECT_EQ(s[i].colour, i % 2 ? 0x000000FFu : 0xFFFF0000u) << i;
    }
    // The primitive still holds the first ring, so a count of 1 means that nothing was added.
    BuildRingStrip(&coloured, &centre, &inner, &outer, 10, 20, 0, 1.0f);
    EXPECT_EQ(Strips(coloured).size(), 1u); // no segments, no strip
}

} // namespace

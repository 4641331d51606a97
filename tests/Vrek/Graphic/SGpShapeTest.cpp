// Ring builders: strip layout, colours and the atlas cell's mapping onto the two circles.
#include "Vrek/Graphic/SGpShape.h"

#include "GpRecordingFixture.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

using SGpShapeTest = GpRecording;

namespace {
// The alpha values differ, so a mix-up of the two colours would show in that byte as well.
const SVec4 kRed(1, 0, 0, 1), kBlue(0, 0, 1, 0.5f);
// The corners run top left, top right, bottom left, bottom right, with u from 0.1 to 0.5 and v
// from 0.2 to 0.6.
const SVec2 kCell[4] = {{0.1f, 0.2f}, {0.5f, 0.2f}, {0.1f, 0.6f}, {0.5f, 0.6f}};
} // namespace

TEST_F(SGpShapeTest, SegmentAndVertexCounts) {
    // Three segments for each unit of n, and at least three. A ring has one pair of vertices a
    // segment plus the closing pair: 24 segments give 2 * 25 = 50.
    for (auto [n, segs, verts] : {std::tuple{0, 3, 8}, {1, 3, 8}, {8, 24, 50}, {-2, 3, 8}}) {
        SGpShapeOf<SGpObj_PrimD> shape;
        shape.BuildRing(1, 2, 0, 0, &kRed, &kBlue, n);
        EXPECT_EQ(SGpShape::RingSegments(n < 0 ? 0 : n), segs);
        EXPECT_EQ(shape.prim.GetVertexCount(), verts) << n;
        EXPECT_EQ(shape.prim.GetDrawCount(), 1);
        // A strip of 8 vertices holds 6 triangles, stored as 18 indices.
        EXPECT_EQ(SGpObj_PrimIndexedProbe(shape.prim).GetIndices().size(), size_t(verts - 2) * 3);
    }
}

TEST_F(SGpShapeTest, RingGeometryWalksClockwiseInTurnsAndCloses) {
    SGpShapeOf<SGpObj_PrimD> shape;
    shape.BuildRing(10, 20, 1, 5, &kRed, &kBlue, 0);
    const auto& v = SGpObj_PrimIndexedProbe(shape.prim).GetVertices();
    ASSERT_EQ(v.size(), 8u);
    const float step = -1.0f / 3.0f;
    // Even vertices lie on the first circle, with radius 10 and z 1, odd ones on the second, with
    // radius 20 and z 5. The fourth pair is checked on its own below.
    for (int k = 0; k < 3; ++k) {
        const float a = step * float(k);
        EXPECT_FLOAT_EQ(v[2 * k].x, CosTurn(a) * 10) << k;
        EXPECT_FLOAT_EQ(v[2 * k].y, SinTurn(a) * 10) << k;
        EXPECT_EQ(v[2 * k].z, 1.0f);
        EXPECT_FLOAT_EQ(v[2 * k + 1].x, CosTurn(a) * 20) << k;
        EXPECT_EQ(v[2 * k + 1].z, 5.0f);
        EXPECT_EQ(v[2 * k].colour, ColorToD3D(&kRed));
        EXPECT_EQ(v[2 * k + 1].colour, ColorToD3D(&kBlue));
    }
    EXPECT_LT(v[2].y, 0.0f); // the angle decreases: the second spoke is at -1/3 turn
    // The closing pair sits at angle 0 exactly.
    EXPECT_EQ(v[6].x, 10.0f);
    // Compared exactly, since an angle built up from thirds could miss the first spoke by a
    // rounding error and leave a gap in the ring.
    EXPECT_EQ(v[6].y, 0.0f);
    EXPECT_EQ(v[7].x, 20.0f);
    EXPECT_EQ(v[7].y, 0.0f);
    EXPECT_EQ(v[7].colour, ColorToD3D(&kBlue));
}

TEST_F(SGpShapeTest, FlatColourCoversAFlatClassButOnlyTheFirstPerVertex) {
    SGpShapeOf<SGpObj_PrimDFlat> flat;
    flat.BuildRingFlat(0, 5, 0, 0, &kRed, 2);
    for (const auto& vx : SGpObj_PrimIndexedProbe(flat.prim).GetVertices())
        EXPECT_EQ(vx.colour, ColorToD3D(&kRed));
    // This class keeps a colour for each vertex, so the flat builder sets vertex 0 and the rest
    // stay at zero.
    SGpShapeOf<SGpObj_PrimD> perVertex;
    perVertex.BuildRingFlat(0, 5, 0, 0, &kRed, 2);
    const auto& v = SGpObj_PrimIndexedProbe(perVertex.prim).GetVertices();
    EXPECT_EQ(v[0].colour, ColorToD3D(&kRed));
    EXPECT_EQ(v[1].colour, 0u);
}

TEST_F(SGpShapeTest, TexturedRingsMapTheCellEdgesOntoTheCircles) {
    // Widening: top edge along r0 from left to right, bottom edge along r1.
    SGpShapeOf<SGpObj_PrimDT> widening;
    widening.BuildRingTex(10, 20, 0, 0, &kRed, &kBlue, kCell, 0);
    const auto& w = SGpObj_PrimIndexedProbe(widening.prim).GetVertices();
    // The cell's width of 0.4 is shared out over three segments, so u is 0.1, 0.2333, 0.3667 and
    // 0.5. Both circles get the same u on a spoke.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(w[2 * k].u, 0.1f + 0.4f * k / 3.0f, 1e-6) << k;
        EXPECT_EQ(w[2 * k].v, 0.2f);
        EXPECT_NEAR(w[2 * k + 1].u, 0.1f + 0.4f * k / 3.0f, 1e-6) << k;
        EXPECT_EQ(w[2 * k + 1].v, 0.6f);
    }
    // Narrowing: from right to left.
    SGpShapeOf<SGpObj_PrimDTFlat> narrowing;
    narrowing.BuildRingFlatTex(20, 10, 0, 0, &kRed, kCell, 0);
    const auto& n = SGpObj_PrimIndexedProbe(narrowing.prim).GetVertices();
    // The first radius is the larger one here, so u starts at the right edge and falls. The top
    // and bottom edges keep their circles.
    EXPECT_EQ(n[0].u, 0.5f);
    EXPECT_NEAR(n[6].u, 0.1f, 1e-6);
    EXPECT_EQ(n[1].v, 0.6f);
    for (const auto& vx : n)
        EXPECT_EQ(vx.colour, ColorToD3D(&kRed));
    // A disc: every inner vertex at the centre with the cell's top edge.
    SGpShapeOf<SGpObj_PrimDT> disc;
    disc.BuildRingTex(0, 8, 2, 2, &kRed, &kBlue, kCell, 1);
    const auto& d = SGpObj_PrimIndexedProbe(disc.prim).GetVertices();
    // Steps of two visit the first circle alone, whose radius of 0 puts all its vertices at one
    // point.
    for (size_t i = 0; i < d.size(); i += 2) {
        EXPECT_EQ(d[i].x, 0.0f);
        EXPECT_EQ(d[i].y, 0.0f);
        EXPECT_EQ(d[i].z, 2.0f);
        EXPECT_EQ(d[i].v, 0.2f);
    }
}

TEST_F(SGpShapeTest, NoDeviceNoRing) {
    // The builder cannot allocate vertices without a device, so both counts stay at zero.
    GpSetDevice(nullptr);
    SGpShapeOf<SGpObj_PrimD> shape;
    shape.BuildRing(1, 2, 0, 0, &kRed, &kBlue, 4);
    EXPECT_EQ(shape.prim.GetVertexCount(), 0);
    EXPECT_EQ(shape.prim.GetDrawCount(), 0);
    // With no primitive behind the shape the build has nothing to fill. The check is that the call
    // returns.
    SGpShape none(nullptr);
    none.BuildRing(1, 2, 0, 0, &kRed, &kBlue, 4);
}

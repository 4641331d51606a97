// The select screens' cell quads: a cell's quad lands with its pivot on the position, and
// the two flips reorder its texture corners (a mirror, a half turn, both: unchanged).
#include "Game/Screen/CellQuads.h"
#include "tests/Game/Screen/CellQuadsProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

namespace {

SGpCell TestCell() {
    SGpCell c{};
    c.offset = SVec2(10, 5);
    c.size = SVec2(40, 20);
    c.uv[0] = SVec2(0.1f, 0.2f); // top-left
    c.uv[1] = SVec2(0.5f, 0.2f); // top-right
    c.uv[2] = SVec2(0.1f, 0.4f); // bottom-left
    c.uv[3] = SVec2(0.5f, 0.4f); // bottom-right
    return c;
}

TEST(CellQuads, APivotLandsOnItsPlaceAndTheFlipsReorderTheCorners) {
    const SGpCell cell = TestCell();
    struct Case {
        uint8_t flip;
        int32_t corner[4]; // the cell corner each vertex takes
    } cases[] = {
        {kFlipNone, {0, 1, 2, 3}},
        {kFlipMirror, {1, 0, 3, 2}},
        {kFlipHalfTurn, {3, 2, 1, 0}},
        {kFlipBoth, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flip));
        CellQuads layer;
        layer.Reserve(2);
        EXPECT_EQ(layer.Add(cell, 100, 50, SVec4(1, 1, 1, 1)), 0);
        EXPECT_EQ(layer.Add(cell, -20, 0, SVec4(1, 0, 0, 0.5f), c.flip), 1);
        EXPECT_EQ(layer.Add(cell, 0, 0, SVec4(1, 1, 1, 1)), -1) << "full";
        EXPECT_EQ(CellQuadsProbe(layer).Prim().GetDrawCount(), 2);
        const auto& v = SGpObj_PrimIndexedProbe(CellQuadsProbe(layer).Prim()).GetVertices();
        ASSERT_GE(v.size(), 8u);
        // Quad 0 spans (90, 45) to (130, 65); quad 1 starts at (-30, -5).
        EXPECT_EQ(v[0].x, 90.0f);
        EXPECT_EQ(v[0].y, 45.0f);
        EXPECT_EQ(v[3].x, 130.0f);
        EXPECT_EQ(v[3].y, 65.0f);
        EXPECT_EQ(v[4].x, -30.0f);
        EXPECT_EQ(v[4].y, -5.0f);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(v[4 + i].u, cell.uv[c.corner[i]].x) << i;
            EXPECT_EQ(v[4 + i].v, cell.uv[c.corner[i]].y) << i;
        }
        layer.Clear();
        EXPECT_EQ(CellQuadsProbe(layer).Prim().GetDrawCount(), 0);
    }
}

} // namespace

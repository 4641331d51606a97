/*
 * Checks how a cell turns a pixel rectangle of a texture into corner coordinates, a size and a
 * pivot offset, and how texture references compare.
 */
#include "Vrek/Graphic/SGpCell.h"

#include <gtest/gtest.h>

namespace {

TEST(SGpCell, CornersAddressTheLastTexelStart) {
    const SVec2 tex(256, 256), pos(32, 0), size(16, 16), pivot(3, 4);
    struct Case {
        uint8_t flipX, flipY;
        float left, right, top, bottom;
    } cases[] = {
        {0, 0, 0.125f, 0.18359375f, 0.0f, 0.05859375f},
        {1, 0, 0.18359375f, 0.125f, 0.0f, 0.05859375f},
        {0, 1, 0.125f, 0.18359375f, 0.05859375f, 0.0f},
        {1, 1, 0.18359375f, 0.125f, 0.05859375f, 0.0f},
    };
    // The far edge is the start of the last texel, not the end of the rectangle: left is 32 / 256
    // = 0.125 and right is (32 + 16 - 1) / 256 = 0.18359375. A flip swaps the two edges of its
    // axis.
    for (const Case& c : cases) {
        SGpCell cell(nullptr, 2, &tex, &pos, &size, &pivot, c.flipX, c.flipY);
        EXPECT_EQ(cell.texture.index, 2u);
        EXPECT_EQ(cell.offset.x, 3.0f);
        EXPECT_EQ(cell.size.y, 16.0f);
        // top-left, top-right, bottom-left, bottom-right
        EXPECT_EQ(cell.uv[0].x, c.left);
        EXPECT_EQ(cell.uv[0].y, c.top);
        EXPECT_EQ(cell.uv[1].x, c.right);
        EXPECT_EQ(cell.uv[1].y, c.top);
        EXPECT_EQ(cell.uv[2].x, c.left);
        EXPECT_EQ(cell.uv[2].y, c.bottom);
        EXPECT_EQ(cell.uv[3].x, c.right);
        EXPECT_EQ(cell.uv[3].y, c.bottom);
    }
}

TEST(SGpCell, CenteredAndSingleTexel) {
    const SVec2 tex(256, 32), pos(2, 2), size(195, 17);
    // The centred form takes half the size as pivot, fractions included: 195 / 2 = 97.5.
    SGpCell c = SGpCell::SGpCellCentered(nullptr, 3, &tex, &pos, &size, 0, 0);
    EXPECT_EQ(c.offset.x, 97.5f);
    EXPECT_EQ(c.offset.y, 8.5f);
    const SVec2 one(1, 1), at(5, 5), zero(0, 0);
    // One texel wide means 5 + 1 - 1 = 5, so both edges coincide.
    SGpCell dot(nullptr, 0, &tex, &at, &one, &zero, 0, 0);
    EXPECT_EQ(dot.uv[0].x, dot.uv[1].x);
    EXPECT_EQ(dot.uv[0].y, dot.uv[2].y);
}

TEST(SGpTexRef, EmptySlotHasNoTexture) {
    SRsc* none = nullptr;
    SGpTexRef ref{&none, 0};
    EXPECT_EQ(ref.GetTexture(), nullptr);
    SGpTexRef other{&none, 1};
    // The same slot with another index is another texture.
    EXPECT_FALSE(ref == other);
    EXPECT_TRUE(ref == (SGpTexRef{&none, 0}));
}

} // namespace

/*
 * Builds sprite frames through Make and checks the values the constructor derives: corner texture
 * coordinates, scaled size and offset, doubled colour and blend bits. Corners run top left, top
 * right, bottom left, bottom right.
 */
#include "Game/Toolkit/SpriteFrame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The slot is static because its address is handed to the frame, which is used after Make returns.
SpriteFrame Make(SVec2 pos, SVec2 size, SVec2 offset, float sx, float sy, uint32_t flags,
                 SVec4 colour = SVec4(0.5f, 0.5f, 0.5f, 0.5f), uint32_t angle = 0) {
    static SRsc* slot = nullptr;
    const SVec2 tex(256, 256);
    return SpriteFrame(&slot, 3, &tex, &pos, &size, &offset, sx, sy, angle, &colour, flags);
}

} // namespace

TEST(SpriteFrame, TexelCornersAndMirroring) {
    const SpriteFrame f = Make({0, 0}, {49, 129}, {0, 0}, 1, 1, 0);
    EXPECT_EQ(f.texture.index, 3u);
    // The far edge is the last texel, position + size - 1: 0 + 49 - 1 = 48 across and 128 down.
    const float uR = 48.0f / 256, vB = 128.0f / 256;
    const SVec2 want[4] = {{0, 0}, {uR, 0}, {0, vB}, {uR, vB}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.uv[i].x, want[i].x) << i;
        EXPECT_EQ(f.uv[i].y, want[i].y) << i;
    }
    // Flag 1 swaps left and right u; flag 2, below, swaps top and bottom v.
    const SpriteFrame m = Make({0, 0}, {49, 129}, {0, 0}, 1, 1, 1);
    EXPECT_EQ(m.uv[0].x, uR);
    EXPECT_EQ(m.uv[1].x, 0.0f);
    EXPECT_EQ(m.uv[0].y, 0.0f) << "v stays";
    const SpriteFrame v = Make({0, 0}, {49, 129}, {0, 0}, 1, 1, 2);
    EXPECT_EQ(v.uv[0].y, vB);
    EXPECT_EQ(v.uv[2].y, 0.0f);
    EXPECT_EQ(v.uv[0].x, 0.0f);
}

TEST(SpriteFrame, ScaleAppliesToSizeAndOffsetNotToTexels) {
    const SpriteFrame f = Make({16, 32}, {20, 10}, {4, -6}, 0.5f, 2.0f, 0);
    EXPECT_EQ(f.size.x, 10.0f);
    EXPECT_EQ(f.size.y, 20.0f);
    EXPECT_EQ(f.offset.x, 2.0f);
    EXPECT_EQ(f.offset.y, -12.0f);
    // Taken from the unscaled size: 16 + 20 - 1 = 35 and 32 + 10 - 1 = 41.
    EXPECT_EQ(f.uv[3].x, 35.0f / 256);
    EXPECT_EQ(f.uv[3].y, 41.0f / 256);
}

TEST(SpriteFrame, ColourDoubledBlendBitsMovedAngleKept) {
    const float quarter = 0.25f;
    uint32_t word;
    // The angle travels as the raw bits of a float in an integer, so it is copied bytewise, not
    // converted.
    std::memcpy(&word, &quarter, 4);
    const SpriteFrame f =
        Make({0, 0}, {8, 8}, {0, 0}, 1, 1, 0xC0, {0.5f, 0.25f, 0.125f, 1.0f}, word);
    // Doubling does not clamp: alpha 1 becomes 2.
    EXPECT_EQ(f.colour, SVec4(1.0f, 0.5f, 0.25f, 2.0f));
    // The top two bits of the low byte move down by two, 0xC0 to 0x30; bits below them do not
    // reach blend.
    EXPECT_EQ(f.blend, 0x30u);
    EXPECT_EQ(f.angle, word);
    EXPECT_EQ(f.Angle(), 0.25f);
    EXPECT_EQ(Make({0, 0}, {8, 8}, {0, 0}, 1, 1, 0x40).blend, 0x10u);
    EXPECT_EQ(Make({0, 0}, {8, 8}, {0, 0}, 1, 1, 0x3F).blend, 0u);
}

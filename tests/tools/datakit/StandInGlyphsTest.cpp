// The kit's sprite-font images: every glyph's ink fills its ink box and stays inside it,
// the letters differ from each other, and the white font carries its dark edge.
#include "tools/datakit/lib/StandInGlyphs.h"

#include "Game/Effect/SpriteFonts.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One texture with its pixel size and the glyph table that describes it. The two 256 x 256 fonts
// share a table, so the same boxes must fit both pictures.
struct FontImage {
    const char* list;
    uint32_t w, h;
    const GlyphSpec* glyphs;
    int32_t count;
};
const FontImage kImages[] = {
    {"common/k3_font16", 128, 128, kSmallGlyphs, kSmallGlyphCount},
    {"common/k3_name30", 256, 256, kLargeGlyphs, kLargeGlyphCount},
    {"common/font_30_w", 256, 256, kLargeGlyphs, kLargeGlyphCount},
    {"common/k3_num30b", 256, 32, kDigitGlyphs, kDigitGlyphCount},
};

uint32_t Alpha(const plat::Image& img, int32_t x, int32_t y) {
    // Alpha is the top byte of a pixel, and rows are stored one after another, img.width pixels
    // each.
    return img.pixels[size_t(y) * img.width + size_t(x)] >> 24;
}

// The glyph's ink as a mask over its box, for telling letters apart.
std::vector<bool> InkMask(const plat::Image& img, const GlyphBox& r) {
    std::vector<bool> m;
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x)
            m.push_back(Alpha(img, x, y) >= 128);
    return m;
}

} // namespace

TEST(StandInGlyphs, EveryGlyphFillsItsInkBoxAndNothingLiesOutside) {
    for (const FontImage& f : kImages) {
        SCOPED_TRACE(f.list);
        const plat::Image img = StandInTexturePicture(f.list, 0, f.w, f.h);
        ASSERT_EQ(img.width, f.w);
        // Collects the ink boxes of all glyphs in this picture; the stray count after the loop
        // needs the complete union, since ink outside one glyph's box may belong to a neighbour.
        std::vector<bool> inBox(size_t(f.w) * f.h, false);
        for (int32_t i = 0; i < f.count; ++i) {
            const GlyphBox& r = f.glyphs[i].tight;
            SCOPED_TRACE(testing::Message() << "glyph " << i << " '" << f.glyphs[i].code << "'");
            int32_t ink = 0, top = 0, bottom = 0, left = 0, right = 0;
            for (int32_t y = r.y; y < r.y + r.h; ++y)
                for (int32_t x = r.x; x < r.x + r.w; ++x) {
                    inBox[size_t(y) * f.w + size_t(x)] = true;
                    // Even the faintest alpha counts as ink here, unlike in InkMask, which wants
                    // at least 128.
                    if (Alpha(img, x, y) == 0) continue;
                    ++ink;
                    // Each comparison adds one when an inked pixel lies on that border of the box.
                    // All four sums must end above zero, which proves the box is tight and not
                    // merely large enough.
                    top += y == r.y;
                    bottom += y == r.y + r.h - 1;
                    left += x == r.x;
                    right += x == r.x + r.w - 1;
                }
            if (f.glyphs[i].code == ' ') {
                EXPECT_EQ(ink, 0) << "the space slot stays empty";
                continue;
            }
            // At least a fifth of the box must be inked: an 11 x 13 box has 143 pixels and needs
            // 28.
            EXPECT_GE(ink, r.w * r.h / 5);
            EXPECT_GT(top, 0);
            EXPECT_GT(bottom, 0);
            EXPECT_GT(left, 0);
            EXPECT_GT(right, 0);
        }
        int32_t stray = 0;
        for (uint32_t y = 0; y < f.h; ++y)
            for (uint32_t x = 0; x < f.w; ++x)
                stray += !inBox[size_t(y) * f.w + x] && Alpha(img, int32_t(x), int32_t(y)) != 0;
        EXPECT_EQ(stray, 0);
    }
}

TEST(StandInGlyphs, LettersOfOneSizeDifferAndTheWhiteFontHasADarkEdge) {
    const plat::Image small = StandInTexturePicture("common/k3_font16", 0, 128, 128);
    // Glyphs of the same 11 x 13 ink box: no two draw the same picture.
    std::vector<std::pair<char, std::vector<bool>>> seen;
    for (int32_t i = 0; i < kSmallGlyphCount; ++i) {
        const GlyphBox& r = kSmallGlyphs[i].tight;
        // Masks of different sizes would be unequal whatever they showed, so only one size is
        // compared.
        if (r.w != 11 || r.h != 13) continue;
        const std::vector<bool> mask = InkMask(small, r);
        // Comparing with the earlier masks before adding this one covers each pair once and never
        // a glyph with itself.
        for (const auto& [code, other] : seen)
            EXPECT_NE(mask, other) << code << " and " << kSmallGlyphs[i].code;
        seen.emplace_back(kSmallGlyphs[i].code, mask);
    }
    // Without this floor the test would pass with nothing compared if the table had no boxes of
    // that size.
    EXPECT_GE(seen.size(), 15u); // the digits and the wide capitals

    const plat::Image white = StandInTexturePicture("common/font_30_w", 0, 256, 256);
    for (int32_t i = 0; i < 46; ++i) {
        const GlyphBox& r = kLargeGlyphs[i].tight;
        SCOPED_TRACE(kLargeGlyphs[i].code);
        int32_t core = 0, edge = 0;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x) {
                const uint32_t c = white.pixels[size_t(y) * 256 + size_t(x)];
                // Only nearly opaque pixels are judged, so a soft rim counts as neither core nor
                // edge.
                if ((c >> 24) < 200) continue;
                // The lowest channel above 240 means all three are near white, and the highest
                // below 80 means all three are dark. 0xFFF5F5F5 has a lowest channel of 245 and
                // counts as core; 0xFF202020 has a highest of 32 and counts as edge; mid greys
                // count as neither.
                const uint32_t lo = std::min({c >> 16 & 255, c >> 8 & 255, c & 255});
                const uint32_t hi = std::max({c >> 16 & 255, c >> 8 & 255, c & 255});
                core += lo > 240;
                edge += hi < 80;
            }
        EXPECT_GT(core, 4);
        EXPECT_GT(edge, 4);
    }
}

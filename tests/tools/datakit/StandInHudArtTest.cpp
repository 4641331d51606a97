// The HUD's stand-in pictures: every cell the HUD cuts has ink inside its rectangle, the
// digits are distinct glyphs, and the pieces that must let the field show through do.
#include "tools/datakit/lib/StandInHudArt.h"
#include "tools/datakit/lib/StandInTextures.h"

#include "Game/Core/HudCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

uint32_t Alpha(uint32_t c) {
    return c >> 24;
}

// Texels of a rectangle with more than half opacity.
int32_t Ink(const plat::Image& img, const KitRect& r) {
    int32_t n = 0;
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x)
            n += Alpha(img.pixels[size_t(y) * img.width + size_t(x)]) > 128 ? 1 : 0;
    return n;
}

KitRect RectOf(int32_t cell) {
    const CellRect& r = HudCellRects[cell];
    return {int32_t(r.x), int32_t(r.y), int32_t(r.w), int32_t(r.h)};
}

plat::Image Picture(HudImage image) {
    const AtlasTexture& t = HudImages[image];
    return StandInTexturePicture(HudImageLists[image], t.image, uint32_t(t.w), uint32_t(t.h));
}

TEST(StandInHudArt, EveryCellTheHudCutsShowsItsPiece) {
    const plat::Image images[kHudImageCount] = {Picture(kHudAtlas), Picture(kHudTension),
                                                Picture(kHudBadges)};
    for (const HudCellRun& run : HudCellRuns)
        for (int32_t i = run.first; i < run.first + run.count; ++i) {
            const KitRect r = RectOf(i);
            const int32_t ink = Ink(images[run.image], r);
            EXPECT_GT(ink, r.w * r.h / 20) << "cell " << i;
        }
    // Ten different digits in each row.
    for (int32_t first : {kHudLargeDigit, kHudSmallDigit}) {
        std::set<std::vector<uint32_t>> shapes;
        for (int32_t d = 0; d < 10; ++d) {
            const KitRect r = RectOf(first + d);
            std::vector<uint32_t> texels;
            for (int32_t y = r.y; y < r.y + r.h; ++y)
                for (int32_t x = r.x; x < r.x + 9; ++x)
                    texels.push_back(Alpha(images[kHudAtlas].pixels[size_t(y) * 512 + size_t(x)]) >
                                     128);
            shapes.insert(texels);
        }
        EXPECT_EQ(shapes.size(), 10u) << first;
    }
    // The one's cell is narrower than the others: its one is drawn across it (a foot over
    // most of its width), not squeezed into a bare bar that leaves gaps in a score.
    for (int32_t first : {kHudLargeDigit, kHudSmallDigit}) {
        const KitRect one = RectOf(first + 1);
        int32_t widest = 0;
        for (int32_t y = one.y; y < one.y + one.h; ++y)
            widest = std::max(widest, Ink(images[kHudAtlas], {one.x, y, one.w, 1}));
        EXPECT_GE(widest, one.w * 3 / 4) << first;
    }
    // The inner tension frame is an outline the bar shows through; a badge's corners are
    // clear.
    const KitRect inner = RectOf(kHudTensionInner);
    EXPECT_LT(Ink(images[kHudTension], {inner.x + 3, inner.y + 3, inner.w - 6, inner.h - 6}), 10);
    const KitRect badge = RectOf(kHudLargeBadge);
    EXPECT_EQ(Ink(images[kHudBadges], {badge.x, badge.y, 6, 6}), 0);
}

} // namespace

#include "tools/datakit/lib/StandInCellArt.h"
#include "tools/datakit/lib/StandInStyles.h"

#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// "\common\baku4" as the kit names its list: "common/baku4".
std::string KitName(const char* rscName) {
    std::string s(rscName + 1);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

const StandInTextureList* KitList(const std::string& name) {
    auto same = [&](const char* other) {
        const std::string o(other);
        return o.size() == name.size() &&
               std::equal(o.begin(), o.end(), name.begin(), [](char a, char b) {
                   return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b));
               });
    };
    for (const StandInTextureList& l : StandInTextureLists())
        if (same(l.name)) return &l;
    return nullptr;
}

// The cells compute their texture coordinates from the sizes they are cut with: the kit's
// pictures must have exactly those sizes.
TEST(StandInCellArt, EveryAtlasTextureHasTheSizeItsCellsAreCutWith) {
    int32_t count = 0;
    const AtlasTexture* atlases = PlayScreenAtlases(&count);
    for (int32_t i = 0; i < count; ++i) {
        const SRscEntry* row = CommonRscList;
        while (row->slot && row->slot != atlases[i].slot)
            ++row;
        ASSERT_NE(row->slot, nullptr) << i;
        const std::string name = KitName(row->name);
        const StandInTextureList* list = KitList(name);
        ASSERT_NE(list, nullptr) << name;
        const std::vector<StandInTextureSize> sizes = ParseStandInTextureSizes(list->sizes);
        ASSERT_LT(atlases[i].image, sizes.size()) << name;
        EXPECT_EQ(sizes[atlases[i].image].width, uint32_t(atlases[i].w)) << name;
        EXPECT_EQ(sizes[atlases[i].image].height, uint32_t(atlases[i].h)) << name;
    }
    EXPECT_STREQ(KitList("common/eff_04")->sizes, "64x64");
}

// The pictures of our own rectangles come from the same table as the cells: inside every
// rectangle a spark, warm at its left edge and cool at its right; outside, transparency.
TEST(StandInCellArt, CellPicturesFollowTheSharedRectangles) {
    struct Sheet {
        const char* list;
        uint32_t w, h;
        CellRect probe;
        float emptyX, emptyY; // a texel outside every cell
    } sheets[] = {
        {"common/varo_data/k3_pva_t04", 128, 64, kVaroBombFlakeRects[4], 0, 0},
        {"common/varo_data/k3_pva_t03", 128, 128, kVaroBombSparkGrid.At(5), 0, 0},
        {"common/barrier", 512, 512, kBarrierGrid.At(11), 0, 400},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.list);
        plat::Image img;
        img.width = s.w;
        img.height = s.h;
        img.pixels.assign(size_t(s.w) * s.h, 0xFFFFFFFFu);
        ASSERT_TRUE(DrawStandInCellArt(s.list, 0, &img));
        auto at = [&](float x, float y) { return img.pixels[size_t(y) * s.w + size_t(x)]; };
        const CellRect& r = s.probe;
        const float midY = r.y + float(int(r.h) / 2);
        const uint32_t w = uint32_t(r.w), h = uint32_t(r.h), mid = h / 2;
        EXPECT_EQ(at(r.x, midY) & 0xFFFFFF, StandInCellArtColour(0, w, mid, h));
        EXPECT_EQ(at(r.x + r.w - 1, midY) & 0xFFFFFF, StandInCellArtColour(w - 1, w, mid, h));
        EXPECT_EQ(at(r.x, r.y + r.h - 1) & 0xFFFFFF, StandInCellArtColour(0, w, h - 1, h));
        EXPECT_EQ(at(r.x + float(int(r.w) / 2), midY) >> 24, 255u) << "an opaque core";
        EXPECT_GT(at(r.x, r.y) >> 24, 0u) << "a faint rim";
        EXPECT_EQ(at(s.emptyX, s.emptyY), 0u) << "transparent between the cells";
    }
    plat::Image other;
    EXPECT_FALSE(DrawStandInCellArt("common/eff_00", 0, &other));
    // The kit's barrier is its cell art; the bomb's debris sheets are their style rows.
    const plat::Image barrier = StandInTexturePicture("common/barrier", 0, 512, 512);
    EXPECT_EQ(barrier.pixels[size_t(400) * 512], 0u);
    EXPECT_NE(FindStandInStyle("common/varo_data/k3_pva_t03", 0), nullptr);
    EXPECT_NE(FindStandInStyle("common/varo_data/k3_pva_t04", 0), nullptr);
    // The hit flashes and the shots are drawn by their style rows.
    EXPECT_FALSE(DrawStandInCellArt("common/baku4", 0, &other));
    EXPECT_FALSE(DrawStandInCellArt("common/varo_data/k3_pva_t00", 0, &other));
}

} // namespace

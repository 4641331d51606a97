// The front-end atlases as the kit writes them: every image the game's front-end layout
// cuts cells from is written at the size its cells are computed against, every box has its
// frame on its rectangle's edges and its fill inside, every glyph its ink inside and none
// on its edges, and the faces show their portrait where the screens take it.
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include "Game/Screen/FrontEndLayout.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Platform/Image/PlatImage.h"
#include "Platform/PlatPath.h"
#include "tests/Host/TempDir.h"
#include "tools/datakit/lib/StandInRankCells.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <strings.h>

namespace {

uint32_t Alpha(uint32_t c) {
    return c >> 24;
}

class FrontEndArt : public ::testing::Test {
protected:
    // Writes what the Data step and the texture table write of the front-end lists.
    void SetUp() override {
        data = dir.Path() + "/Data";
        ASSERT_EQ(WriteStandInFrontEndArt(data), 0);
        for (const StandInTextureList& l : StandInTextureLists()) {
            if (!ArtOf(l.name)) continue;
            ASSERT_EQ(WriteStandInTextureList(data, l.name, ParseStandInTextureSizes(l.sizes)), 0);
        }
    }
    static bool ArtOf(const std::string& list) {
        for (const FrontEndArtImage& row : FrontEndArtImages())
            if (::strcasecmp(row.list, list.c_str()) == 0) return true;
        return false;
    }
    // The written picture of a list's image.
    plat::Image Written(const std::string& list, uint32_t image) const {
        const std::string path = data + "/Root/" + list.substr(0, list.find_last_of('/') + 1) +
                                 StandInTextureFileName(list, image, false);
        std::ifstream in(plat::ResolvePath(path.c_str()), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        plat::Image img;
        EXPECT_TRUE(plat::DecodePng(bytes.data(), bytes.size(), &img, nullptr)) << path;
        return img;
    }

    testhost::TempDir dir{"frontendart"};
    std::string data;
};

TEST_F(FrontEndArt, EveryLayoutImageIsWrittenAtTheSizeItsCellsUse) {
    int32_t count = 0;
    const FrontEndTable* const* tables = FrontEndTables(&count);
    for (int32_t t = 0; t < count; ++t)
        for (int32_t b = 0; b < tables[t]->blockCount; ++b) {
            const FrontEndImage& image = *tables[t]->blocks[b].image;
            SCOPED_TRACE(testing::Message() << image.list << " " << image.image);
            const FrontEndArtImage* row = FindFrontEndArtImage(image.list, image.image);
            ASSERT_NE(row, nullptr) << "no picture";
            EXPECT_NE(row->cells, nullptr);
            const plat::Image img = Written(image.list, image.image);
            EXPECT_EQ(float(img.width), image.w);
            EXPECT_EQ(float(img.height), image.h);
        }
    // The faces and the ranking's pictures, at the sizes their screens read.
    const std::pair<const char*, uint32_t> others[] = {
        {"csel/face/varo1p", 1024}, {"csel/face/zal2p", 1024}, {"Face/ospe1p0", 512},
        {"Face/zal2p0", 512},       {"module/srank", 1024},    {"module/ircode", 1024},
    };
    for (auto [list, height] : others)
        EXPECT_EQ(Written(list, 0).height, height) << list;
}

TEST_F(FrontEndArt, BoxesAreFramedOnTheirEdgesAndGlyphsInkedInside) {
    for (const FrontEndArtImage& row : FrontEndArtImages()) {
        if (!row.cells) continue;
        const plat::Image img = Written(row.list, row.image);
        ASSERT_EQ(img.width, row.width) << row.list;
        const auto at = [&](int32_t x, int32_t y) {
            return img.pixels[size_t(y) * img.width + size_t(x)];
        };
        for (const FrontEndArtCell& c : row.cells(row.list, row.image)) {
            const KitRect& r = c.rect;
            SCOPED_TRACE(testing::Message() << row.list << " " << row.image << " '" << c.label
                                            << "' at " << r.x << "," << r.y);
            // A rectangle may end one texel past its image (its UVs stop there): its last
            // column or row is then not in the picture.
            const int32_t x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
            const int32_t mx = (r.x + x1) / 2, my = (r.y + y1) / 2;
            std::vector<std::pair<int32_t, int32_t>> edges;
            for (auto [x, y] :
                 {std::pair{r.x, r.y}, {x1, y1}, {mx, r.y}, {mx, y1}, {r.x, my}, {x1, my}})
                if (x < int32_t(img.width) && y < int32_t(img.height)) edges.push_back({x, y});
            if (!c.glyph && row.paint) continue; // drawn as what it stands for, below
            if (!c.glyph) {
                for (auto [x, y] : edges)
                    EXPECT_EQ(at(x, y), kFrontEndFrame) << x << "," << y;
                if (!row.portrait && r.w >= 12 && r.h >= 12) {
                    const uint32_t fill = at(r.x + 3, r.y + 3);
                    EXPECT_EQ(Alpha(fill), 255u);
                    EXPECT_NE(fill, kFrontEndFrame);
                }
                continue;
            }
            // Glyphs: nothing on the edges, ink inside; letters and digits stand tall.
            for (auto [x, y] : edges)
                EXPECT_EQ(Alpha(at(x, y)), 0u) << x << "," << y;
            int32_t top = r.h, bottom = -1;
            for (int32_t y = r.y; y <= std::min(y1, int32_t(img.height) - 1); ++y)
                for (int32_t x = r.x; x <= std::min(x1, int32_t(img.width) - 1); ++x)
                    if (Alpha(at(x, y)) > 160 && ((at(x, y) >> 8) & 0xFF) > 160) {
                        top = std::min(top, y - r.y);
                        bottom = std::max(bottom, y - r.y);
                    }
            if (c.label == " ") {
                EXPECT_EQ(bottom, -1) << "the space is empty";
            } else {
                ASSERT_GE(bottom, 0) << "no light ink";
                if (std::isalnum(static_cast<unsigned char>(c.label[0]))) {
                    EXPECT_GE(bottom - top + 1, r.h / 2);
                }
            }
        }
    }
}

// The stage and music captions and the ranking's pictures are drawn, not boxed: every
// cell is inked over most of its inside, without the boxes' white frame, and the tiles,
// plates and badges of one kind differ from each other where their lettering or colour does.
TEST_F(FrontEndArt, CaptionAndRankingCellsAreDrawnAsWhatTheyShow) {
    for (const char* list : {"Module/k3_e04", "common/k3_i04", "module/srank"}) {
        const FrontEndArtImage* row = FindFrontEndArtImage(list, 0);
        ASSERT_NE(row, nullptr) << list;
        ASSERT_NE(row->paint, nullptr) << list;
        const plat::Image img = Written(list, 0);
        for (const FrontEndArtCell& c : row->cells(list, 0)) {
            if (c.glyph) continue;
            const KitRect& r = c.rect;
            SCOPED_TRACE(testing::Message() << list << " '" << c.label << "'");
            int32_t inked = 0, white = 0;
            for (int32_t y = r.y; y < r.y + r.h; ++y)
                for (int32_t x = r.x; x < r.x + r.w; ++x) {
                    const uint32_t p = img.pixels[size_t(y) * img.width + size_t(x)];
                    inked += Alpha(p) > 40;
                    white += p == kFrontEndFrame &&
                             (x == r.x || y == r.y || x == r.x + r.w - 1 || y == r.y + r.h - 1);
                }
            EXPECT_GT(inked, r.w * r.h / 2);
            EXPECT_LT(white, r.w + r.h) << "a framed box";
        }
    }
    // The five tiles are lettered differently; the two side badges differ in colour.
    const plat::Image title = Written("Module/k3_e04", 0);
    const auto cellPixels = [](const plat::Image& img, const CellRect& r) {
        std::vector<uint32_t> out;
        for (int32_t y = int32_t(r.y); y < int32_t(r.y + r.h) - 1; ++y)
            for (int32_t x = int32_t(r.x); x < int32_t(r.x + 56) - 1; ++x)
                out.push_back(img.pixels[size_t(y) * img.width + size_t(x)]);
        return out;
    };
    for (int32_t i = 1; i < 5; ++i)
        EXPECT_NE(cellPixels(title, StageTitleLayout.rects[0]),
                  cellPixels(title, StageTitleLayout.rects[i]))
            << i;
    const plat::Image rank = Written("module/srank", 0);
    const auto centre = [&](const KitRect& r) {
        return rank.pixels[size_t(r.y + r.h / 2) * rank.width + size_t(r.x + r.w / 2 + 3)];
    };
    EXPECT_NE(centre(RankPack1Cell(2)) & 0xFFFFFF, centre(RankPack1Cell(3)) & 0xFFFFFF);
}

TEST_F(FrontEndArt, FacesShowAPortraitWhereTheScreensTakeIt) {
    // The character select takes 240 x 640 texels from the top-left corner, the game
    // result two halves 204.8 wide: both framed, the character's colour inside.
    const plat::Image csel = Written("csel/face/ospe1p", 0);
    const plat::Image result = Written("Face/varo2p0", 0);
    const auto at = [](const plat::Image& img, int32_t x, int32_t y) {
        return img.pixels[size_t(y) * img.width + size_t(x)];
    };
    EXPECT_EQ(at(csel, 239, 320), kFrontEndFrame);
    EXPECT_EQ(at(csel, 120, 639), kFrontEndFrame);
    EXPECT_EQ(at(result, 204, 100), kFrontEndFrame);
    EXPECT_EQ(at(result, 100, 255), kFrontEndFrame) << "the upper half's lower edge";
    EXPECT_EQ(at(result, 100, 256), kFrontEndFrame) << "the lower half's upper edge";
    for (const plat::Image* img : {&csel, &result})
        EXPECT_EQ(Alpha(at(*img, 30, 200)), 255u);
    // Different characters, different colours.
    EXPECT_NE(at(csel, 30, 30) & 0xFFFFFF, at(Written("csel/face/varo1p", 0), 30, 30) & 0xFFFFFF);
}

} // namespace

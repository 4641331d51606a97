// The front-end atlases as the kit writes them: every image the game's front-end layout
// cuts cells from is written at the size its cells are computed against, every labelled
// box has its frame on its rectangle's edges and its fill inside, every glyph its ink
// inside and none on its edges, every screen's cell is drawn as what it shows, not as its
// labelled box, and the faces show their portrait where the screens take it.
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include "Game/Screen/FrontEndLayout.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Platform/Image/PlatImage.h"
#include "Platform/PlatPath.h"
#include "tests/Host/TempDir.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInFrontEndStyle.h"
#include "tools/datakit/lib/StandInRankCells.h"
#include "tools/datakit/lib/StandInSelectArt.h"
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
            if (!c.glyph && (row.paint || row.portrait)) continue; // drawn, below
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
    // The character select takes 240 x 640 texels from the top-left corner: an opaque
    // portrait in the character's colours there. The game result takes two halves 204.8
    // wide of the talk scenes' figure: the bust's suit inside, nothing round it.
    const plat::Image csel = Written("csel/face/ospe1p", 0);
    const plat::Image result = Written("Face/varo2p0", 0);
    const auto at = [](const plat::Image& img, int32_t x, int32_t y) {
        return img.pixels[size_t(y) * img.width + size_t(x)];
    };
    for (auto [x, y] : {std::pair{5, 5}, {234, 5}, {120, 320}, {5, 634}, {234, 634}})
        EXPECT_EQ(Alpha(at(csel, x, y)), 255u) << x << "," << y;
    EXPECT_EQ(Alpha(at(csel, 250, 320)), 0u) << "nothing beside the shown area";
    EXPECT_EQ(Alpha(at(result, 4, 40)), 0u) << "transparent round the figure";
    EXPECT_EQ(Alpha(at(result, 102, 500)), 255u) << "the suit at the bottom";
    // Different characters, different colours.
    EXPECT_NE(at(csel, 30, 30) & 0xFFFFFF, at(Written("csel/face/varo1p", 0), 30, 30) & 0xFFFFFF);
}

// A bust drawn over a backdrop is lit on itself: round the top-left corner of its area the
// select face's, a thumbnail's and the ending picture's backdrops run on smoothly, with no
// edge where the figure's light ended.
TEST(FrontEndBusts, ABustOverABackdropLightsTheFigureAlone) {
    const auto picture = [](const char* list, uint32_t image) {
        const FrontEndArtImage* row = FindFrontEndArtImage(list, image);
        return row ? FrontEndArtPicture(*row) : plat::Image{};
    };
    const struct {
        const char* what;
        plat::Image img;
        KitRect around; // backdrop only, the area's corner inside
    } cases[] = {
        {"select face", picture("csel/face/ospe1p", 0), {4, 100, 40, 60}},
        {"thumbnail 0", picture("csel/dxt2/csel_dxt2", 1), {3, 285, 20, 10}},
        {"ending", StandInTexturePicture("Face/ed_varo_b_1p", 0, 1024, 2048), {150, 290, 100, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.img.width, 0u);
        const auto at = [&](int32_t x, int32_t y) {
            return c.img.pixels[size_t(y) * c.img.width + size_t(x)];
        };
        const auto step = [](uint32_t a, uint32_t b) {
            int32_t d = 0;
            for (int32_t shift : {0, 8, 16})
                d += std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF));
            return d;
        };
        int32_t largest = 0;
        for (int32_t y = c.around.y + 1; y < c.around.y + c.around.h; ++y)
            for (int32_t x = c.around.x + 1; x < c.around.x + c.around.w; ++x) {
                ASSERT_EQ(Alpha(at(x, y)), 255u) << x << "," << y;
                largest =
                    std::max({largest, step(at(x, y), at(x - 1, y)), step(at(x, y), at(x, y - 1))});
            }
        EXPECT_LT(largest, 12);
    }
}

// Mean colour of an image's rectangle over its drawn texels (alpha-weighted), 0..255.
struct Mean {
    float r = 0, g = 0, b = 0;
};
Mean MeanOf(const plat::Image& img, const KitRect& rect) {
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int32_t y = rect.y; y < rect.y + rect.h; ++y)
        for (int32_t x = rect.x; x < rect.x + rect.w; ++x) {
            const uint32_t p = img.pixels[size_t(y) * img.width + size_t(x)];
            const double a = double(Alpha(p)) / 255.0;
            for (int32_t i = 0; i < 3; ++i)
                sum[i] += a * double((p >> (16 - 8 * i)) & 0xFF);
            weight += a;
        }
    if (weight == 0) return {};
    return {float(sum[0] / weight), float(sum[1] / weight), float(sum[2] / weight)};
}
// The strongest channel of a colour: 0 red, 1 green, 2 blue.
int32_t Strongest(float r, float g, float b) {
    return r >= g && r >= b ? 0 : g >= b ? 1 : 2;
}
int32_t Strongest(uint32_t c) {
    return Strongest(float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF));
}

// Every cell of the mode select, the character select, the results and the tutorial's
// buttons is drawn as what it shows: it differs from the kit's labelled rendering of the
// same cell over most of it and over the texels its label would have, and keeps to its own
// rectangle.
TEST_F(FrontEndArt, ScreenCellsAreDrawnNotLabelled) {
    const std::pair<const char*, uint32_t> screens[] = {
        {"Module/mode_select", 0},  {"csel/dxt2/csel_dxt2", 0},    {"csel/dxt2/csel_dxt2", 1},
        {"csel/dxt2/csel_dxt2", 2}, {"common/s_result", 0},        {"common/gresult", 0},
        {"common/gresult", 1},      {"common/gresult", 2},         {"common/gresult", 3},
        {"common/gresult", 4},      {"module/tutorial/button", 0},
    };
    for (auto [list, image] : screens) {
        const FrontEndArtImage* row = FindFrontEndArtImage(list, image);
        ASSERT_NE(row, nullptr) << list;
        const plat::Image drawn = Written(list, image);
        const plat::Image labelled = FrontEndLabelledPicture(*row);
        ASSERT_EQ(drawn.pixels.size(), labelled.pixels.size()) << list;
        const auto at = [](const plat::Image& img, int32_t x, int32_t y) {
            return img.pixels[size_t(y) * img.width + size_t(x)];
        };
        for (const FrontEndArtCell& c : row->cells(list, image)) {
            if (c.glyph) continue;
            SCOPED_TRACE(testing::Message() << list << " " << image << " '" << c.label << "'");
            const KitRect& r = c.rect;
            const int32_t x1 = std::min(r.x + r.w, int32_t(drawn.width));
            const int32_t y1 = std::min(r.y + r.h, int32_t(drawn.height));
            int32_t same = 0, all = 0, ink = 0, inkSame = 0;
            for (int32_t y = r.y; y < y1; ++y)
                for (int32_t x = r.x; x < x1; ++x) {
                    const uint32_t d = at(drawn, x, y), l = at(labelled, x, y);
                    ++all;
                    same += d == l;
                    // The label's white letters (the frame is white too: skip the edges).
                    const bool edge = x <= r.x + 1 || y <= r.y + 1 || x >= x1 - 2 || y >= y1 - 2;
                    if (!edge && l == 0xFFFFFFFFu) {
                        ++ink;
                        inkSame += d == l;
                    }
                }
            EXPECT_LT(same, all / 4) << "the labelled box";
            // A stamped label keeps nearly all of its letters' texels; the cell's own white
            // words share some of them by chance.
            if (ink > 30) {
                EXPECT_LT(inkSame, ink * 3 / 4) << "the stamped label " << inkSame << "/" << ink;
            }
        }
    }
}

// The character select wears each character's colours: every thumbnail and name banner
// is strongest in its character's strongest channel, and the faces' portraits are too.
TEST_F(FrontEndArt, CharacterSelectCellsHoldTheirCharactersColours) {
    const plat::Image atlas0 = Written("csel/dxt2/csel_dxt2", 0);
    const plat::Image atlas1 = Written("csel/dxt2/csel_dxt2", 1);
    for (int32_t tile = 0; tile < 10; ++tile) {
        const uint32_t colour = StyleCharacterColour(CharSelectTileCharacter(tile));
        SCOPED_TRACE(testing::Message() << "tile " << tile);
        for (auto [img, rect] : {std::pair{&atlas1, CharSelectLayout.rects[31 + tile]},
                                 {&atlas0, CharSelectLayout.rects[2 + tile]}}) {
            const KitRect r = {int32_t(rect.x) + 2, int32_t(rect.y) + 2, int32_t(rect.w) - 4,
                               int32_t(rect.h) - 4};
            const Mean m = MeanOf(*img, r);
            EXPECT_EQ(Strongest(m.r, m.g, m.b), Strongest(colour));
        }
    }
    const std::pair<const char*, int32_t> faces[] = {
        {"csel/face/varo1p", 0}, {"csel/face/zal1p", 2}, {"csel/face/ospe1p", 8}};
    for (auto [list, character] : faces) {
        const Mean m = MeanOf(Written(list, 0), {0, 0, 240, 640});
        EXPECT_EQ(Strongest(m.r, m.g, m.b), Strongest(StyleCharacterColour(character))) << list;
    }
}

} // namespace

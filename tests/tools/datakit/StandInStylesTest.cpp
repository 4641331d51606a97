// The kit's drawing vocabulary and its style table: known answers of the shapes, each
// family's picture where its cells are, and the same bytes from two writes of the Data.
#include "tools/datakit/lib/StandInStyles.h"
#include "tools/datakit/lib/Canvas.h"
#include "tools/datakit/lib/StandInModels.h"
#include "tools/datakit/lib/StandInStageOne.h"
#include "tools/datakit/lib/StandInTalkCursor.h"
#include "tools/datakit/lib/StandInTextures.h"

#include "Game/Core/EventMan.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Vrek/Graphic/SGpCell.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

namespace {

plat::Image Blank(uint32_t w, uint32_t h) {
    plat::Image img;
    img.width = w;
    img.height = h;
    img.hasAlpha = true;
    img.pixels.assign(size_t(w) * h, 0u);
    return img;
}

uint32_t Alpha(uint32_t c) {
    return c >> 24;
}

double AlphaSum(const plat::Image& img) {
    double s = 0;
    for (uint32_t c : img.pixels)
        s += Alpha(c) / 255.0;
    return s;
}

TEST(Canvas, ShapesCoverTheirAreaWithSoftEdges) {
    plat::Image img = Blank(64, 64);
    Canvas c(&img);
    // A square whose left and right edges fall on pixel middles: half-covered columns.
    c.FillPolygon({{10.5f, 10}, {20.5f, 10}, {20.5f, 20}, {10.5f, 20}}, 0xFFFF0000u);
    EXPECT_EQ(img.pixels[15 * 64 + 15], 0xFFFF0000u);
    EXPECT_NEAR(Alpha(img.pixels[15 * 64 + 10]), 128, 2);
    EXPECT_NEAR(Alpha(img.pixels[15 * 64 + 20]), 128, 2);
    EXPECT_EQ(Alpha(img.pixels[15 * 64 + 21]), 0u);
    EXPECT_NEAR(AlphaSum(img), 100.0, 0.5);

    img = Blank(64, 64);
    c.FillCircle(32, 32, 12.3f, 0xFF00FF00u);
    EXPECT_NEAR(AlphaSum(img), 3.14159 * 12.3 * 12.3, 3.0);
    const uint32_t rim = Alpha(img.pixels[32 * 64 + 44]); // the pixel the rim cuts
    EXPECT_GT(rim, 40u);
    EXPECT_LT(rim, 215u);

    // A glow: a bright core and nothing at the corners of its box.
    img = Blank(32, 32);
    c.Glow(16, 16, 16, 16, 0xFFFFFFFFu, 0xFF0000FFu);
    EXPECT_GT(Alpha(img.pixels[16 * 32 + 16]), 240u);
    for (int32_t shift = 0; shift < 24; shift += 8) // white, a touch of the halo
        EXPECT_GT((img.pixels[16 * 32 + 16] >> shift) & 255u, 220u);
    for (uint32_t corner : {0u, 31u, 31u * 32u, 32u * 32u - 1u})
        EXPECT_EQ(Alpha(img.pixels[corner]), 0u);

    // A stroke stays on its line; the clip keeps everything out of its neighbour.
    img = Blank(32, 32);
    c.SetClip({0, 0, 16, 32});
    c.StrokePolygon({{2, 8.5f}, {30, 8.5f}}, 1.0f, 0xFFFFFFFFu, false);
    c.ResetClip();
    EXPECT_EQ(Alpha(img.pixels[8 * 32 + 8]), 255u);
    EXPECT_EQ(Alpha(img.pixels[7 * 32 + 8]), 0u);
    EXPECT_EQ(Alpha(img.pixels[8 * 32 + 20]), 0u);
}

TEST(Canvas, TextInksInsideItsLine) {
    plat::Image img = Blank(96, 24);
    Canvas c(&img);
    ASSERT_TRUE(c.Text(48, 2, 18, "SHOT", 0xFFFFFFFFu, true));
    int32_t ink = 0, left = 96, right = 0;
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 96; ++x)
            if (Alpha(img.pixels[size_t(y) * 96 + x]) > 128) {
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(ink, 60);
    EXPECT_NEAR((left + right) / 2, 48, 4); // centred on x
}

TEST(Canvas, NoiseIsSmoothAndRepeatable) {
    EXPECT_EQ(KitValueNoise(3.25f, 7.5f, 9), KitValueNoise(3.25f, 7.5f, 9));
    EXPECT_NE(KitValueNoise(3.25f, 7.5f, 9), KitValueNoise(3.25f, 7.5f, 10));
    for (float x = 0; x < 8; x += 0.37f) {
        const float n = KitFractalNoise(x, 1.5f, 4, 3);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(KitValueNoise(x + 0.01f, 2, 4) - KitValueNoise(x, 2, 4)), 0.05f);
    }
}

enum class Expect { Opaque, Round };

struct FamilyCase {
    const char* list;
    uint32_t width, height;
    Expect expect;
};

// Whole-texture families: skins cover their image; round sprites keep their corners clear.
TEST(StandInStyles, FamiliesDrawTheirShapeOverTheirImage) {
    const FamilyCase cases[] = {
        {"common/varo_data/k3_pva00", 256, 256, Expect::Opaque},
        {"Enemy/mini_1/k3_z00", 256, 256, Expect::Opaque},
        {"common/back01", 256, 256, Expect::Opaque},
        {"common/ospel_data/k3_pos_t03", 64, 64, Expect::Round},
        {"common/varo_data/k3_pva_t06", 32, 32, Expect::Round},
        {"common/eff_03", 32, 32, Expect::Round},
        {"common/engra1", 128, 128, Expect::Round},
        {"common/eff_01", 16, 16, Expect::Round},
    };
    for (const FamilyCase& f : cases) {
        SCOPED_TRACE(f.list);
        ASSERT_NE(FindStandInStyle(f.list, 0), nullptr);
        const plat::Image img = StandInTexturePicture(f.list, 0, f.width, f.height);
        ASSERT_EQ(img.pixels.size(), size_t(f.width) * f.height);
        auto at = [&](uint32_t x, uint32_t y) { return img.pixels[size_t(y) * f.width + x]; };
        EXPECT_GT(Alpha(at(f.width / 2, f.height / 2)), 200u);
        const uint32_t corners[4] = {at(0, 0), at(f.width - 1, 0), at(0, f.height - 1),
                                     at(f.width - 1, f.height - 1)};
        for (uint32_t c : corners)
            EXPECT_EQ(Alpha(c), f.expect == Expect::Opaque ? 255u : 0u);
    }
    // Pictures of words keep their labelled panel.
    EXPECT_EQ(FindStandInStyle("Module/Notice", 0), nullptr);
}

TEST(StandInStyles, TheGroundTilesAsItScrolls) {
    const plat::Image img = StandInTexturePicture("common/back01", 0, 256, 256);
    // The last row runs on into the first: their difference is that of neighbouring rows.
    auto rowStep = [&](uint32_t a, uint32_t b) {
        double d = 0;
        for (uint32_t x = 0; x < 256; ++x)
            for (int32_t sh = 0; sh < 24; sh += 8)
                d += std::abs(int32_t((img.pixels[a * 256 + x] >> sh) & 255) -
                              int32_t((img.pixels[b * 256 + x] >> sh) & 255));
        return d / 256.0;
    };
    EXPECT_LT(rowStep(255, 0), rowStep(100, 101) * 2.0 + 12.0);
}

// The mean difference per texel of line a of picture p and line b of picture q: columns
// (x = a, b) or rows, over the texels of the line that `where` takes (all without one).
double LineStep(const plat::Image& p, uint32_t a, const plat::Image& q, uint32_t b, bool columns,
                const std::function<bool(uint32_t)>& where = nullptr) {
    double d = 0;
    uint32_t n = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        if (where && !where(i)) continue;
        const uint32_t u = columns ? p.pixels[i * 256 + a] : p.pixels[a * 256 + i];
        const uint32_t v = columns ? q.pixels[i * 256 + b] : q.pixels[b * 256 + i];
        for (int32_t sh = 0; sh < 24; sh += 8)
            d += std::abs(int32_t((u >> sh) & 255) - int32_t((v >> sh) & 255));
        ++n;
    }
    return n ? d / double(n) : 0.0;
}

// The stage's ground tiles lie side by side as well as one after the other: each land
// picture's last column runs on into its first like neighbouring columns, and two tiles
// meeting at a corner of the grid share its shade, so no straight seam runs down the ground.
TEST(StandInStyles, TheStageGroundMeetsWithoutASeam) {
    for (uint32_t image = 0; image < uint32_t(stageone::kLandTextures); ++image) {
        SCOPED_TRACE(image);
        const plat::Image img = StandInTexturePicture("Stage/1/tn/st1", image, 256, 256);
        EXPECT_LT(LineStep(img, 255, img, 0, true), LineStep(img, 30, img, 31, true) * 2.0 + 12.0);
    }
    const std::vector<TnlFileNode> nodes = stageone::GeometryNodes();
    ASSERT_GT(nodes.size(), 2u);
    const size_t columns = size_t(2.0f * stageone::kNodeHalfWidth / stageone::kCell);
    for (const TnlFileNode& node : {nodes[0], nodes[1]})
        for (size_t g = 0; g + 1 < node.groups.size(); ++g) {
            if ((g + 1) % columns == 0) continue; // the row's last tile has no right neighbour
            // Corners 1 and 3 of a tile are corners 0 and 2 of the tile to its right.
            const auto& left = node.groups[g].vertices;
            const auto& right = node.groups[g + 1].vertices;
            EXPECT_EQ(left[1].r, right[0].r) << g;
            EXPECT_EQ(left[3].r, right[2].r) << g;
        }
}

// The lake's pieces, one a ground cell, join into one lake: across the line where two
// pieces meet, the water runs on as it does between neighbouring columns or rows; and along
// the lake's outer edges each piece is its cell's land picture, so that the land round the
// lake meets it as land meets land, and no water or bank leaks out of the lake's cells.
TEST(StandInStyles, TheLakesPiecesJoinIntoOneLakeInTheLand) {
    using namespace stageone;
    const int32_t columns = kLakeColumns[1] - kLakeColumns[0] + 1;
    const int32_t rows = kLakeRows[1] - kLakeRows[0] + 1;
    ASSERT_EQ(rows * columns, kLakePieces);
    for (const char* list : {"Stage/1/tn/st1", "Stage/1/tn/st1a"}) {
        SCOPED_TRACE(list);
        std::vector<plat::Image> pieces;
        for (int32_t i = 0; i < kLakePieces; ++i)
            pieces.push_back(StandInTexturePicture(list, uint32_t(kLandTextures + i), 256, 256));
        // The ground under texel i of a piece's line, i across the cell from x0 or down from z0.
        const auto x = [](int32_t column, uint32_t i) {
            return -kNodeHalfWidth + kCell * (float(column) + (float(i) + 0.5f) / 256.0f);
        };
        const auto z = [](int32_t row, uint32_t i) {
            return kNodeLength - kCell * (float(row) + (float(i) + 0.5f) / 256.0f);
        };
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                const int32_t row = kLakeRows[0] + r, column = kLakeColumns[0] + c;
                SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
                EXPECT_EQ(GroundTexture(row, column), kLandTextures + r * columns + c);
                const plat::Image& piece = pieces[size_t(r * columns + c)];
                const plat::Image land =
                    StandInTexturePicture(list, uint32_t(LandTexture(row, column)), 256, 256);
                const struct {
                    bool outer;
                    uint32_t line;
                    bool column;
                } edges[] = {{r == 0, 0, false},
                             {r == rows - 1, 255, false},
                             {c == 0, 0, true},
                             {c == columns - 1, 255, true}};
                for (const auto& e : edges)
                    if (e.outer) {
                        EXPECT_EQ(LineStep(piece, e.line, land, e.line, e.column), 0.0)
                            << (e.column ? "column " : "row ") << e.line;
                    }
                // The water where this piece meets the one to its right and the one below.
                if (c + 1 < columns) {
                    const auto wet = [&](uint32_t i) {
                        return InLake(x(column + 1, 0), z(row, i));
                    };
                    const plat::Image& right = pieces[size_t(r * columns + c + 1)];
                    EXPECT_LT(LineStep(piece, 255, right, 0, true, wet),
                              LineStep(piece, 254, piece, 255, true, wet) * 2.0 + 4.0);
                }
                if (r + 1 < rows) {
                    const auto wet = [&](uint32_t i) {
                        return InLake(x(column, i), z(row + 1, 0));
                    };
                    const plat::Image& below = pieces[size_t((r + 1) * columns + c)];
                    EXPECT_LT(LineStep(piece, 255, below, 0, false, wet),
                              LineStep(piece, 254, piece, 255, false, wet) * 2.0 + 4.0);
                }
            }
    }
}

// A texel repeating another: the same, or both transparent (whose colour the edge bleed
// sets for each from its own neighbours).
bool Repeats(uint32_t copy, uint32_t of) {
    return copy == of || (Alpha(copy) == 0 && Alpha(of) == 0);
}

TEST(StandInStyles, TalkPiecesSitInTheTalkPlayersCells) {
    const plat::Image img = StandInTexturePicture("common/k3_eventdemo", 0, 512, 256);
    std::vector<bool> covered(512 * 256, false);
    for (int32_t i = 0; i < kTalkCellCount; ++i) {
        const SGpCell* cell = TalkCell(i);
        if (!cell) continue;
        const KitRect r = StandInCellRect(*cell, 512, 256);
        SCOPED_TRACE(i);
        EXPECT_EQ(r.w, int32_t(cell->size.x));
        const uint32_t centre = img.pixels[size_t(r.y + r.h / 2) * 512 + size_t(r.x + r.w / 2)];
        EXPECT_GT(Alpha(centre), 150u);
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x)
                covered[size_t(y) * 512 + size_t(x)] = true;
    }
    // The key cursor's arrow lies in a cell of its own, clear of the game's cells.
    const KitRect& key = kTalkKeyCursorCell;
    EXPECT_GT(Alpha(img.pixels[size_t(key.y + key.h / 2) * 512 + size_t(key.x + key.w / 2)]), 150u);
    int32_t shared = 0;
    for (int32_t y = key.y; y < key.y + key.h; ++y)
        for (int32_t x = key.x; x < key.x + key.w; ++x) {
            shared += covered[size_t(y) * 512 + size_t(x)] ? 1 : 0;
            covered[size_t(y) * 512 + size_t(x)] = true;
        }
    EXPECT_EQ(shared, 0);
    // A filtered sample at a quad's first pixel takes half of the texel before its cell, so
    // the free column before each cell and the row above it repeat the cell's first ones
    // (the window's stretched middle then meets its ends without a seam); between the cells
    // nothing else is drawn.
    std::vector<bool> edge(covered.size(), false);
    const auto px = [&](int32_t x, int32_t y) { return img.pixels[size_t(y) * 512 + size_t(x)]; };
    for (int32_t i = 0; i <= kTalkCellCount; ++i) {
        const SGpCell* cell = i < kTalkCellCount ? TalkCell(i) : nullptr;
        if (i < kTalkCellCount && !cell) continue;
        const KitRect r = cell ? StandInCellRect(*cell, 512, 256) : kTalkKeyCursorCell;
        SCOPED_TRACE(i);
        for (int32_t y = r.y; y < r.y + r.h && r.x > 0; ++y)
            if (!covered[size_t(y) * 512 + size_t(r.x - 1)]) {
                EXPECT_TRUE(Repeats(px(r.x - 1, y), px(r.x, y))) << "column before, row " << y;
                edge[size_t(y) * 512 + size_t(r.x - 1)] = true;
            }
        for (int32_t x = std::max(r.x - 1, 0); x < r.x + r.w && r.y > 0; ++x)
            if (!covered[size_t(r.y - 1) * 512 + size_t(x)]) {
                EXPECT_TRUE(Repeats(px(x, r.y - 1), px(std::max(x, r.x), r.y)))
                    << "row above, column " << x;
                edge[size_t(r.y - 1) * 512 + size_t(x)] = true;
            }
    }
    int32_t stray = 0;
    for (size_t k = 0; k < covered.size(); ++k)
        stray += !covered[k] && !edge[k] && Alpha(img.pixels[k]) != 0 ? 1 : 0;
    EXPECT_EQ(stray, 0);
}

TEST(StandInStyles, EffectSheetsHaveContentInEveryCellTheEffectsCut) {
    BuildPlayScreenSprites();
    struct Sheet {
        const char* list;
        uint32_t w, h;
        std::vector<const SGpCell*> cells;
    };
    std::vector<const SGpCell*> efx = {&EfxMeshCells[0], &EfxRingCells[0], &EfxRingCells[1],
                                       &EfxDiscCells[0], &EfxDiscCells[1], &EfxFlareCell,
                                       &EfxDotCell};
    for (int32_t i = 0; i < 4; ++i)
        efx.insert(efx.end(), {&EfxStreakCells[i], &EfxMeshListCells[i]});
    std::vector<const SGpCell*> flashes, puffs;
    for (const SGpCell& c : ExplosionCellsE02)
        flashes.push_back(&c);
    for (const SGpCell& c : PieceCells)
        puffs.push_back(&c);
    const Sheet sheets[] = {{"common/efx", 256, 256, efx},
                            {"common/k3_e02", 512, 256, flashes},
                            {"common/piece", 256, 256, puffs},
                            {"common/engra1", 128, 128, {&EngraCell}}};
    for (const Sheet& s : sheets) {
        const plat::Image img = StandInTexturePicture(s.list, 0, s.w, s.h);
        for (size_t i = 0; i < s.cells.size(); ++i) {
            const KitRect r = StandInCellRect(*s.cells[i], s.w, s.h);
            const uint32_t centre = img.pixels[size_t(r.y + r.h / 2) * s.w + size_t(r.x + r.w / 2)];
            EXPECT_GT(Alpha(centre), 10u) << s.list << " cell " << i;
        }
    }
    // The flash frames burn down: the last is fainter than the first.
    const plat::Image flash = StandInTexturePicture("common/k3_e02", 0, 512, 256);
    auto cover = [&](int32_t i) {
        const KitRect r = StandInCellRect(ExplosionCellsE02[i], 512, 256);
        uint32_t sum = 0;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x)
                sum += Alpha(flash.pixels[size_t(y) * 512 + size_t(x)]);
        return sum;
    };
    EXPECT_LT(cover(31), cover(8));
    // The ring's white texels are opaque white.
    const plat::Image sheet = StandInTexturePicture("common/efx", 0, 256, 256);
    EXPECT_EQ(sheet.pixels[3 * 256 + 10], 0xFFFFFFFFu);
}

// Opaque texels in row y of a rectangle.
int32_t RowInk(const plat::Image& img, const KitRect& r, int32_t y) {
    int32_t n = 0;
    for (int32_t x = r.x; x < r.x + r.w; ++x)
        n += Alpha(img.pixels[size_t(y) * img.width + size_t(x)]) > 128 ? 1 : 0;
    return n;
}

// Items and oni are drawn where the game cuts their cells, and their frames move: the
// item turns (narrow a quarter turn on), the oni beats its wings (the wing rows change).
TEST(StandInStyles, ItemsAndOniSitInTheirCellsAndMove) {
    BuildPlayScreenSprites();
    struct Case {
        const char* list;
        const SGpCell* cells;
        int32_t count, still, moved;
    };
    const Case cases[] = {{"common/item", ItemCells, 48, 0, 12},
                          {"common/oni", OniCells, 16, 4, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const plat::Image img = StandInTexturePicture(c.list, 0, 256, 256);
        std::vector<bool> covered(256 * 256, false);
        std::vector<KitRect> rects;
        for (int32_t i = 0; i < c.count; ++i) {
            const KitRect r = StandInCellRect(c.cells[i], 256, 256);
            rects.push_back(r);
            EXPECT_GT(Alpha(img.pixels[size_t(r.y + r.h / 2) * 256 + size_t(r.x + r.w / 2)]), 200u)
                << i;
            for (int32_t y = r.y; y < r.y + r.h; ++y)
                for (int32_t x = r.x; x < r.x + r.w; ++x)
                    covered[size_t(y) * 256 + size_t(x)] = true;
        }
        int32_t stray = 0;
        for (size_t k = 0; k < covered.size(); ++k)
            stray += !covered[k] && Alpha(img.pixels[k]) > 8 ? 1 : 0;
        EXPECT_EQ(stray, 0);
        int32_t differing = 0;
        const KitRect a = rects[size_t(c.still)], b = rects[size_t(c.moved)];
        for (int32_t y = 0; y < a.h; ++y)
            differing += RowInk(img, a, a.y + y) != RowInk(img, b, b.y + y) ? 1 : 0;
        EXPECT_GT(differing, a.h / 4);
    }
    // The item a quarter turn on shows its narrow edge.
    const plat::Image item = StandInTexturePicture("common/item", 0, 256, 256);
    const KitRect face = StandInCellRect(ItemCells[0], 256, 256);
    const KitRect edge = StandInCellRect(ItemCells[12], 256, 256);
    EXPECT_GT(RowInk(item, face, face.y + 15), 2 * RowInk(item, edge, edge.y + 15));
}

// Every enemy-shot cell holds a shot: a white core at its centre, a transparent edge at
// its corners; between the cells nothing. The hit flash's frames each show a spark.
TEST(StandInStyles, ShotSheetsHoldAShotInEveryCellOfEveryKind) {
    BuildPlayScreenSprites();
    const SGpFrameEntry* kinds[] = {EShotSeq0, EShotSeq1, EShotSeq2,   EShotSeq2New,
                                    EShotSeq3, EShotSeq4, EShotSeq5,   EShotSeq6,
                                    EShotSeq7, EShotSeq8, HitFlashAnim};
    const uint32_t sizes[4][2] = {{256, 256}, {256, 256}, {32, 64}, {32, 128}};
    std::map<uint32_t, plat::Image> sheets;
    for (uint32_t i = 0; i < 4; ++i)
        sheets[i] = StandInTexturePicture("common/etama/k3_e00", i, sizes[i][0], sizes[i][1]);
    const plat::Image flash = StandInTexturePicture("common/baku4", 0, 256, 256);
    for (int32_t k = 0; k < 11; ++k)
        for (const SGpFrameEntry* e = kinds[k]; e->frame; ++e) {
            const SGpCell& cell = *reinterpret_cast<const SGpCell*>(e->frame);
            const bool isFlash = kinds[k] == HitFlashAnim;
            const plat::Image& img = isFlash ? flash : sheets[cell.texture.index];
            const KitRect r = StandInCellRect(cell, img.width, img.height);
            auto at = [&](int32_t x, int32_t y) { return img.pixels[size_t(y) * img.width + x]; };
            SCOPED_TRACE(testing::Message() << "list " << k << " cell at " << r.x << "," << r.y);
            const uint32_t centre = at(r.x + r.w / 2, r.y + r.h / 2);
            EXPECT_GT(Alpha(centre), 200u);
            int32_t bright = 0;
            for (int32_t sh = 0; sh < 24; sh += 8)
                bright += int32_t((centre >> sh) & 255u);
            EXPECT_GT(bright, 600);
            if (isFlash) continue;
            EXPECT_EQ(Alpha(at(r.x, r.y)), 0u);
            EXPECT_EQ(Alpha(at(r.x + r.w - 1, r.y + r.h - 1)), 0u);
        }
    EXPECT_EQ(Alpha(sheets[0].pixels[0]), 0u);
    EXPECT_EQ(Alpha(sheets[1].pixels[255 * 256 + 255]), 0u);
}

TEST(StandInStyles, ACellRectangleUndoesTheMirror) {
    const SVec2 tex(128, 64), pos(10, 4), size(20, 12);
    const SGpCell plain(nullptr, 0, &tex, &pos, &size, &pos, 0, 0);
    const SGpCell mirrored(nullptr, 0, &tex, &pos, &size, &pos, 1, 1);
    for (const SGpCell* c : {&plain, &mirrored}) {
        const KitRect r = StandInCellRect(*c, 128, 64);
        EXPECT_EQ(r.x, 10);
        EXPECT_EQ(r.y, 4);
        EXPECT_EQ(r.w, 20);
        EXPECT_EQ(r.h, 12);
    }
}

std::map<std::string, std::string> Files(const testhost::TempDir& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path()))
        if (e.is_regular_file()) {
            const std::string rel = std::filesystem::relative(e.path(), dir.Path()).string();
            out[rel] = dir.ReadFile(rel);
        }
    return out;
}

TEST(StandInStyles, WritingTheDataTwiceGivesTheSameFiles) {
    testhost::TempDir a("kit-a"), b("kit-b");
    for (const testhost::TempDir* d : {&a, &b}) {
        ASSERT_EQ(WriteStandInTextures(d->Path()), 0);
        ASSERT_EQ(WriteStandInModels(d->Path()), 0);
    }
    const auto first = Files(a), second = Files(b);
    ASSERT_GT(first.size(), 300u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const auto it = second.find(name);
        ASSERT_NE(it, second.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name;
    }
}

} // namespace

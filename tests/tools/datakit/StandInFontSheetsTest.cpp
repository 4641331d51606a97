/*
 * Checks the font atlases by measuring their pixels. The first test writes placeholder textures,
 * lets the font sheets overwrite them, and compares the decoded files with sheets drawn in memory.
 * The second cuts each drawn sheet into grid cells and checks the ink of every glyph for margins,
 * uniqueness and rough shape. The last sends small pictures through the texture list writer and
 * reads them back.
 */
#include "tools/datakit/lib/StandInFontSheets.h"

#include "tests/Host/TempDir.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The ink box of one grid cell (alpha 128 and above) and its ink count.
struct CellInk {
    int32_t count = 0;
    // The minimums start at the largest value and the maximums at 0, so the first inked pixel sets
    // all four. With a count of 0 the box is inverted and means nothing.
    uint32_t left = ~0u, top = ~0u, right = 0, bottom = 0; // cell-relative, inclusive
    // One entry per pixel, row by row, so two masks compare equal only if the ink has both the
    // same shape and the same place in the cell.
    std::vector<bool> mask;
};

CellInk InkOf(const plat::Image& img, const StandInFontGrid& g, uint32_t k) {
    CellInk ink;
    const uint32_t columns = img.width / g.cellW;
    // Cells run left to right, then down. With 16 columns, cell 33 is column 1 of row 2. The index
    // must stay within the sheet's cells, as the pixel access is not bounds-checked.
    const uint32_t cx = k % columns * g.cellW, cy = k / columns * g.cellH;
    for (uint32_t y = 0; y < g.cellH; ++y)
        for (uint32_t x = 0; x < g.cellW; ++x) {
            const bool on = (img.pixels[size_t(cy + y) * img.width + cx + x] >> 24) >= 128;
            ink.mask.push_back(on);
            if (!on) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

plat::Image ReadPngFile(const testhost::TempDir& dir, const std::string& rel) {
    const std::string bytes = dir.ReadFile(rel);
    plat::Image img;
    // A fatal ASSERT needs a function returning void, so a failed decode is only recorded here and
    // the caller still receives an image.
    EXPECT_TRUE(plat::DecodeImage(bytes.data(), bytes.size(), &img)) << rel;
    return img;
}

} // namespace

TEST(StandInFontSheets, ReplaceThePlaceholderAtlasesOfTheFontList) {
    testhost::TempDir dir("fonts");
    ASSERT_EQ(WriteStandInTextures(dir.Path()), 0);
    // Read before the font sheets are written, because they reuse this file name.
    const std::string before = dir.ReadFile("Root/common/if_0.png");
    ASSERT_EQ(WriteStandInFontSheets(dir.Path()), 0);
    EXPECT_EQ(dir.ReadFile("Root/common/if.tr"), "if_0.png\r\nif_1.png\r\n");
    EXPECT_NE(dir.ReadFile("Root/common/if_0.png"), before);
    for (int i = 0; i < 2; ++i) {
        const StandInFontSheet& s = kStandInFontSheets[i];
        const plat::Image img = ReadPngFile(dir, "Root/common/if_" + std::to_string(i) + ".png");
        ASSERT_EQ(img.width, s.width);
        ASSERT_EQ(img.height, s.height);
        // Ink is white; the rest is transparent.
        for (uint32_t p : img.pixels) {
            // Faint edge pixels must be pure white too; the colour of fully transparent ones is
            // not looked at.
            if ((p >> 24) != 0) {
                ASSERT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
            }
        }
        EXPECT_EQ(img.pixels, StandInFontSheetPicture(s).pixels) << "the same every time";
    }
}

TEST(StandInFontSheets, EveryPrintableCharacterHasItsOwnGlyphInsideItsCell) {
    for (const StandInFontSheet& s : kStandInFontSheets) {
        SCOPED_TRACE(std::to_string(s.grid.cellW));
        const plat::Image img = StandInFontSheetPicture(s);
        ASSERT_FALSE(img.pixels.empty()) << "no font face";
        const StandInFontGrid& g = s.grid;
        const uint32_t columns = s.width / g.cellW, rows = s.height / g.cellH;
        // The smaller of the characters wanted and the cells that fit, so the loop never reads
        // past the sheet.
        const uint32_t cells = std::min<uint32_t>(g.count, columns * rows);
        // 95 characters in 16 columns fit 256 x 128; the 32 x 32 grid holds 64 (to "_").
        EXPECT_EQ(cells, g.cellW == 16 ? 95u : 64u);
        std::set<std::vector<bool>> shapes;
        for (uint32_t k = 0; k < cells; ++k) {
            const char c = char(g.firstCode + k);
            const CellInk ink = InkOf(img, g, k);
            if (c == ' ') {
                EXPECT_EQ(ink.count, 0);
                continue;
            }
            ASSERT_GT(ink.count, 0) << c;
            // A one-pixel margin all round: filtered neighbours never bleed in.
            EXPECT_GE(ink.left, 1u) << c;
            EXPECT_GE(ink.top, 1u) << c;
            // In a cell 16 wide, columns 0 and 15 must stay clear, so ink may reach column 14 at
            // most.
            EXPECT_LE(ink.right, g.cellW - 2) << c;
            EXPECT_LE(ink.bottom, g.cellH - 2) << c;
            // The insert reports false when an earlier character had the same mask. The space has
            // already been skipped.
            EXPECT_TRUE(shapes.insert(ink.mask).second) << "the glyph of " << c << " repeats";
        }
        // Shapes that tell the order: "-" is flat and half-way down, "_" and "." sit low,
        // "I" is narrower than "W" and taller than half the cell.
        auto ink = [&](char c) { return InkOf(img, g, uint32_t(c - g.firstCode)); };
        const CellInk dash = ink('-'), low = ink('_'), dot = ink('.'), i = ink('I'), w = ink('W');
        // The limits are integer divisions. In a cell 32 high the dash is at most 6 rows thick,
        // starts below row 10 and ends above row 24.
        EXPECT_LE(dash.bottom - dash.top + 1, g.cellH / 5);
        EXPECT_GT(dash.top, g.cellH / 3);
        EXPECT_LT(dash.bottom, g.cellH * 3 / 4);
        EXPECT_GT(low.top, g.cellH * 2 / 3);
        EXPECT_GT(dot.top, g.cellH / 2);
        EXPECT_LT(i.right - i.left, w.right - w.left);
        EXPECT_GT(i.bottom - i.top + 1, g.cellH / 2);
        // The rows past the grid's last stay empty.
        const size_t usedRows = (cells + columns - 1) / columns;
        for (size_t p = usedRows * g.cellH * s.width; p < img.pixels.size(); ++p)
            ASSERT_EQ(img.pixels[p] >> 24, 0u);
    }
}

TEST(StandInFontSheets, TextureListOfGivenPictures) {
    testhost::TempDir dir("fontlist");
    plat::Image a, b;
    a.width = 4;
    a.height = 2;
    a.hasAlpha = true;
    // Half-transparent red, so the comparison after reading back also shows that alpha survives
    // the file.
    a.pixels.assign(8, 0x80FF0000u);
    b.width = b.height = 8;
    b.pixels.assign(64, 0xFF00FF00u);
    ASSERT_EQ(WriteTextureListImages(dir.Path(), "x/y/two", {a, b}), 0);
    EXPECT_EQ(dir.ReadFile("Root/x/y/two.tr"), "two_0.png\r\ntwo_1.png\r\n");
    EXPECT_EQ(ReadPngFile(dir, "Root/x/y/two_0.png").pixels, a.pixels);
    EXPECT_EQ(ReadPngFile(dir, "Root/x/y/two_1.png").pixels, b.pixels);
    // A folder that cannot be made fails the write.
    ASSERT_TRUE(dir.WriteFile("blocked", "file"));
    // The root given here is an ordinary file, so no folder can be created beneath it.
    EXPECT_EQ(WriteTextureListImages(dir.File("blocked"), "z", {a}), -1);
}

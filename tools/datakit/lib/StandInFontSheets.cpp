/*
 * Rasterises characters of a system face into grids of equal cells and writes the finished sheets
 * as one texture list. Each sheet starts as a transparent white image, which the grid drawing
 * fills cell by cell through its alpha alone. A drawing failure travels up as an empty image, and
 * since all the sheets are drawn before the list is written, it stops the run with nothing
 * written.
 */
#include "tools/datakit/lib/StandInFontSheets.h"

#include "tools/datakit/lib/KitFont.h"
#include "tools/datakit/lib/KitTextureList.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

// A monospaced face keeps every glyph's ink inside its cell; the face lookup falls back
// to an installed stand-in when it is missing.
constexpr const char* kFace = "DejaVu Sans Mono";
constexpr uint32_t kClear = 0x00FFFFFFu; // transparent white: no dark fringes when filtered

} // namespace

bool DrawStandInFontGrid(plat::Image* img, const StandInFontGrid& grid) {
    if (!img || grid.cellW < 3 || grid.cellH < 3) return false;
    const uint32_t columns = img->width / grid.cellW;
    if (columns == 0) return false;
    // Cell height less the margins above and below.
    KitFont font(int32_t(grid.cellH) - 2, kFace, true);
    plat::TEXTMETRICA tm{};
    if (!font.Ok() || !plat::GetTextMetricsA(font.Dc(), &tm)) return false;
    // Splits the spare height evenly: a 16-pixel cell and a text height of 12 give 1 + (14 - 12) /
    // 2 = 2. A face taller than the space starts at 1.
    const int32_t top = 1 + std::max(0, int32_t(grid.cellH) - 2 - tm.tmHeight) / 2;
    std::vector<uint8_t> levels;
    for (uint32_t k = 0; k < grid.count; ++k) {
        const uint32_t cx = (k % columns) * grid.cellW, cy = (k / columns) * grid.cellH;
        if (cy + grid.cellH > img->height) break; // the texture ends before the grid
        for (uint32_t y = cy; y < cy + grid.cellH; ++y)
            std::fill_n(img->pixels.begin() + ptrdiff_t(size_t(y) * img->width + cx), grid.cellW,
                        kClear);
        plat::GLYPHMETRICS gm{};
        // A failure here leaves the cells before this one already drawn in img.
        if (!KitGlyphLevels(font.Dc(), grid.firstCode + k, &gm, &levels)) return false;
        if (levels.empty()) continue;
        // Glyph rows are padded to a multiple of four bytes, so a box 9 wide has a pitch of 12.
        const uint32_t pitch = (gm.gmBlackBoxX + 3u) & ~3u;
        const int32_t x0 = int32_t(cx) + (int32_t(grid.cellW) - int32_t(gm.gmBlackBoxX)) / 2;
        // The glyph origin's y is the height of the box's top above the baseline, hence
        // subtracted.
        const int32_t y0 = int32_t(cy) + top + tm.tmAscent - gm.gmptGlyphOrigin.y;
        for (uint32_t gy = 0; gy < gm.gmBlackBoxY; ++gy) {
            const int32_t y = y0 + int32_t(gy);
            if (y < int32_t(cy) + 1 || y > int32_t(cy + grid.cellH) - 2) continue;
            for (uint32_t gx = 0; gx < gm.gmBlackBoxX; ++gx) {
                const int32_t x = x0 + int32_t(gx);
                // x0 can be negative for a glyph wider than a cell in column 0, so the comparison
                // must stay signed.
                if (x < int32_t(cx) + 1 || x > int32_t(cx + grid.cellW) - 2) continue;
                const uint32_t level = std::min<uint32_t>(levels[gy * pitch + gx], 64);
                // Coverage runs from 0 to 64 and is rounded to 0 to 255: 32 gives 128, 64 gives
                // 255.
                const uint32_t alpha = (level * 255 + 32) / 64;
                img->pixels[size_t(y) * img->width + size_t(x)] = alpha << 24 | 0xFFFFFFu;
            }
        }
    }
    return true;
}

plat::Image StandInFontSheetPicture(const StandInFontSheet& sheet) {
    plat::Image img;
    img.width = sheet.width;
    img.height = sheet.height;
    img.hasAlpha = true;
    img.pixels.assign(size_t(sheet.width) * sheet.height, kClear);
    if (!DrawStandInFontGrid(&img, sheet.grid)) return plat::Image{};
    return img;
}

int32_t WriteStandInFontSheets(const std::string& dataRoot) {
    std::vector<plat::Image> images;
    for (const StandInFontSheet& s : kStandInFontSheets) {
        images.push_back(StandInFontSheetPicture(s));
        if (images.back().pixels.empty()) {
            std::fprintf(stderr, "datakit: no font face for the font sheets\n");
            return -1;
        }
    }
    return WriteTextureListImages(dataRoot, kStandInFontList, images);
}

#include "tools/datakit/lib/StandInFontSheets.h"

#include "Platform/Font/PlatGdi.h"
#include "tools/datakit/lib/KitFile.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace {

// A monospaced face keeps every glyph's ink inside its cell; the face lookup falls back
// to an installed stand-in when it is missing.
constexpr const char* kFace = "DejaVu Sans Mono";
constexpr uint32_t kClear = 0x00FFFFFFu; // transparent white: no dark fringes when filtered

// A selected font of a cell height; released with the object.
class CellFont {
public:
    explicit CellFont(int32_t height) {
        m_font = plat::CreateFontA(height, 0, 0, 0, plat::FW_BOLD, 0, 0, 0, plat::ANSI_CHARSET,
                                   plat::OUT_TT_PRECIS, plat::CLIP_DEFAULT_PRECIS,
                                   plat::PROOF_QUALITY, plat::FIXED_PITCH | plat::FF_MODERN, kFace);
        m_dc = plat::GetDC(nullptr);
        if (m_font && m_dc) m_previous = plat::SelectObject(m_dc, m_font);
    }
    ~CellFont() {
        if (m_dc) {
            if (m_previous) plat::SelectObject(m_dc, m_previous);
            plat::ReleaseDC(nullptr, m_dc);
        }
        if (m_font) plat::DeleteObject(m_font);
    }
    CellFont(const CellFont&) = delete;
    CellFont& operator=(const CellFont&) = delete;
    bool Ok() const { return m_font && m_dc && m_previous; }
    plat::HDC Dc() const { return m_dc; }

private:
    plat::HFONT m_font = nullptr;
    plat::HDC m_dc = nullptr;
    plat::HGDIOBJ m_previous = nullptr;
};

// Grey levels 0 to 64 of one glyph with its metrics; false when the face has no bitmap.
bool GlyphLevels(plat::HDC dc, uint32_t code, plat::GLYPHMETRICS* gm, std::vector<uint8_t>* out) {
    const plat::MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const uint32_t size =
        plat::GetGlyphOutlineA(dc, code, plat::GGO_GRAY8_BITMAP, gm, 0, nullptr, &identity);
    if (size == plat::GDI_ERROR) return false;
    out->assign(size, 0);
    if (size == 0) return true; // nothing to draw (a space)
    return plat::GetGlyphOutlineA(dc, code, plat::GGO_GRAY8_BITMAP, gm, size, out->data(),
                                  &identity) == size;
}

} // namespace

bool DrawStandInFontGrid(plat::Image* img, const StandInFontGrid& grid) {
    if (!img || grid.cellW < 3 || grid.cellH < 3) return false;
    const uint32_t columns = img->width / grid.cellW;
    if (columns == 0) return false;
    // Cell height less the margins above and below.
    CellFont font(int32_t(grid.cellH) - 2);
    plat::TEXTMETRICA tm{};
    if (!font.Ok() || !plat::GetTextMetricsA(font.Dc(), &tm)) return false;
    const int32_t top = 1 + std::max(0, int32_t(grid.cellH) - 2 - tm.tmHeight) / 2;
    std::vector<uint8_t> levels;
    for (uint32_t k = 0; k < grid.count; ++k) {
        const uint32_t cx = (k % columns) * grid.cellW, cy = (k / columns) * grid.cellH;
        if (cy + grid.cellH > img->height) break; // the texture ends before the grid
        for (uint32_t y = cy; y < cy + grid.cellH; ++y)
            std::fill_n(img->pixels.begin() + ptrdiff_t(size_t(y) * img->width + cx), grid.cellW,
                        kClear);
        plat::GLYPHMETRICS gm{};
        if (!GlyphLevels(font.Dc(), grid.firstCode + k, &gm, &levels)) return false;
        if (levels.empty()) continue;
        const uint32_t pitch = (gm.gmBlackBoxX + 3u) & ~3u;
        const int32_t x0 = int32_t(cx) + (int32_t(grid.cellW) - int32_t(gm.gmBlackBoxX)) / 2;
        const int32_t y0 = int32_t(cy) + top + tm.tmAscent - gm.gmptGlyphOrigin.y;
        for (uint32_t gy = 0; gy < gm.gmBlackBoxY; ++gy) {
            const int32_t y = y0 + int32_t(gy);
            if (y < int32_t(cy) + 1 || y > int32_t(cy + grid.cellH) - 2) continue;
            for (uint32_t gx = 0; gx < gm.gmBlackBoxX; ++gx) {
                const int32_t x = x0 + int32_t(gx);
                if (x < int32_t(cx) + 1 || x > int32_t(cx + grid.cellW) - 2) continue;
                const uint32_t level = std::min<uint32_t>(levels[gy * pitch + gx], 64);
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

int32_t WriteTextureListImages(const std::string& dataRoot, const std::string& name,
                               const std::vector<plat::Image>& images) {
    std::vector<StandInTextureSize> sizes;
    for (const plat::Image& img : images)
        sizes.push_back({img.width, img.height, false});
    // The kit's writer names the files and writes the list; the pictures then replace
    // its placeholders.
    if (WriteStandInTextureList(dataRoot, name, sizes) < 0) return -1;
    const std::filesystem::path folder =
        (std::filesystem::path(dataRoot) / "Root" / (name + ".tr")).parent_path();
    for (uint32_t i = 0; i < images.size(); ++i) {
        std::vector<uint8_t> bytes;
        if (!plat::EncodePng(images[i], true, &bytes)) return -1;
        if (!WriteKitFile(folder / StandInTextureFileName(name, i, false), bytes)) return -1;
    }
    return 0;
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

/*
 * Paints placeholder art into the same cell rectangles the play screen's sprite tables cut, so
 * picture and cutting stay aligned. DrawStandInCellArt looks the list's rectangles up, clears the
 * image and fills each one with a spark whose hue comes from StandInCellArtColour.
 * StandInBarrierPicture takes a separate path, building a new image through a Canvas, but walks
 * the same barrier grid.
 */
#include "tools/datakit/lib/StandInCellArt.h"

#include "Game/Core/PlayScreenSprites.h"
#include "tools/datakit/lib/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<CellRect> RectsOf(const std::string& listName) {
    if (listName == "common/varo_data/k3_pva_t04")
        return {std::begin(kVaroBombFlakeRects), std::end(kVaroBombFlakeRects)};
    std::vector<CellRect> rects;
    const CellGrid* grid = listName == "common/varo_data/k3_pva_t03" ? &kVaroBombSparkGrid
                           : listName == "common/barrier"            ? &kBarrierGrid
                                                                     : nullptr;
    // An unknown list leaves grid null, so the loop is skipped and the empty result tells the
    // caller there is nothing to draw.
    for (int32_t i = 0; grid && i < grid->count; ++i)
        rects.push_back(grid->At(i));
    return rects;
}

// A disc fading from an opaque core to a transparent rim, over the left-to-right ramp.
void DrawCell(plat::Image* img, const CellRect& r) {
    const uint32_t x0 = uint32_t(r.x), y0 = uint32_t(r.y), w = uint32_t(r.w), h = uint32_t(r.h);
    const float cx = (r.w - 1.0f) / 2.0f, cy = (r.h - 1.0f) / 2.0f;
    for (uint32_t dy = 0; dy < h; ++dy)
        for (uint32_t dx = 0; dx < w; ++dx) {
            const uint32_t x = x0 + dx, y = y0 + dy;
            if (x >= img->width || y >= img->height) continue;
            // The extra 1 keeps a one-texel cell, where cx is 0, from dividing by zero. It also
            // holds edge texels just inside radius 1: at w = 32 the edge is 15.5 / 16.5, about
            // 0.94.
            const float nx = (float(dx) - cx) / (cx + 1.0f), ny = (float(dy) - cy) / (cy + 1.0f);
            const float d = std::sqrt(nx * nx + ny * ny);
            // Solid to half the radius, then fading; the corners keep a faint rim.
            const float a = std::clamp(1.6f - 1.2f * d, 0.25f, 1.0f);
            img->pixels[size_t(y) * img->width + x] =
                uint32_t(a * 255.0f + 0.5f) << 24 | StandInCellArtColour(dx, w, dy, h);
        }
}

} // namespace

// Leaves the top byte zero so that the caller can OR its opacity in. Green runs from 40 to 220,
// and a side of one texel takes the starting value instead of dividing by zero.
uint32_t StandInCellArtColour(uint32_t dx, uint32_t w, uint32_t dy, uint32_t h) {
    const uint32_t t = w > 1 ? dx * 255 / (w - 1) : 0;
    const uint32_t g = 40 + (h > 1 ? dy * 180 / (h - 1) : 0);
    return (255 - t) << 16 | g << 8 | t;
}

bool DrawStandInCellArt(const std::string& listName, uint32_t index, plat::Image* img) {
    const std::vector<CellRect> rects = RectsOf(listName);
    // Must come before the fill, since a refused image has to keep its pixels.
    if (index != 0 || rects.empty()) return false;
    std::fill(img->pixels.begin(), img->pixels.end(), 0u);
    img->hasAlpha = true;
    for (const CellRect& r : rects)
        DrawCell(img, r);
    return true;
}

plat::Image StandInBarrierPicture(uint32_t width, uint32_t height) {
    plat::Image img = KitBlankImage(width, height, 0u);
    Canvas canvas(&img);
    constexpr float kPi = 3.14159265f;
    for (int32_t i = 0; i < kBarrierGrid.count; ++i) {
        const CellRect r = kBarrierGrid.At(i);
        // Keeps strokes and glows from spilling into the neighbouring cell, which would show up in
        // another frame.
        canvas.SetClip({int32_t(r.x), int32_t(r.y), int32_t(r.w), int32_t(r.h)});
        const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f, rad = r.w * 0.44f;
        // Cell i starts at i / count of a full turn, so the last cell leads back into the first
        // without a jump.
        const float turn = float(i) / float(kBarrierGrid.count) * 2.0f * kPi;
        std::vector<KitPoint> hex, inner;
        for (int32_t k = 0; k < 6; ++k) {
            // Starting at 30 degrees puts corners at the top and bottom and leaves the left and
            // right sides upright.
            const float a = kPi / 6.0f + float(k) * kPi / 3.0f;
            hex.push_back({cx + std::cos(a) * rad, cy + std::sin(a) * rad});
            inner.push_back({cx + std::cos(a) * rad * 0.8f, cy + std::sin(a) * rad * 0.8f});
        }
        canvas.FillPolygon(hex, 0x18FFFFFFu);
        canvas.StrokePolygon(hex, 10.0f, 0x30FFFFFFu);
        canvas.StrokePolygon(hex, 5.0f, 0x60FFFFFFu);
        canvas.StrokePolygon(hex, 2.5f, 0xE0FFFFFFu);
        canvas.StrokePolygon(inner, 1.0f, 0x50FFFFFFu);
        // The arc: bright dots along the rim, brightest at the cell's own angle.
        for (int32_t k = 0; k < 24; ++k) {
            // The 24 dots span 23/48 of pi, about 86 degrees, their alpha falling from 255 to 10.
            const float a = turn + float(k) * kPi / 48.0f;
            const float fade = 1.0f - float(k) / 24.0f;
            canvas.Glow(cx + std::cos(a) * rad * 0.9f, cy + std::sin(a) * rad * 0.9f, 9.0f, 9.0f,
                        KitArgb(uint32_t(255 * fade), 255, 255, 255), 0x00FFFFFFu);
        }
    }
    canvas.ResetClip();
    return img;
}

#include "tools/datakit/lib/StandInGlyphs.h"

#include "Game/Effect/SpriteFonts.h"
#include "tools/datakit/lib/KitFont.h"

#include <algorithm>
#include <vector>

namespace {

// The face and the height the letters are drawn at before they are scaled down, large
// enough for the scaling to antialias them.
constexpr const char* kGlyphFace = "DejaVu Sans";
constexpr int32_t kMasterHeight = 96;
constexpr int32_t kSamples = 6; // per pixel and axis

// Coverage 0..1 over a w x h grid.
struct Mask {
    int32_t w = 0, h = 0;
    std::vector<float> v;
    float At(int32_t x, int32_t y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : v[size_t(y * w + x)];
    }
};

// The black box of a character at the master height.
bool MasterOf(uint32_t code, Mask* out) {
    if (code == uint8_t(kGlyphFallback)) {
        // An open box, as a missing character shows.
        const int32_t w = kMasterHeight * 5 / 8, h = kMasterHeight * 3 / 4, s = kMasterHeight / 9;
        out->w = w;
        out->h = h;
        out->v.assign(size_t(w * h), 0.0f);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (x < s || y < s || x >= w - s || y >= h - s) out->v[size_t(y * w + x)] = 1.0f;
        return true;
    }
    KitFont font(kMasterHeight, kGlyphFace, false);
    if (!font.Ok()) return false;
    plat::GLYPHMETRICS gm{};
    std::vector<uint8_t> levels;
    if (!KitGlyphLevels(font.Dc(), code, &gm, &levels)) return false;
    out->w = levels.empty() ? 0 : int32_t(gm.gmBlackBoxX);
    out->h = levels.empty() ? 0 : int32_t(gm.gmBlackBoxY);
    out->v.assign(size_t(out->w * out->h), 0.0f);
    const uint32_t pitch = (gm.gmBlackBoxX + 3u) & ~3u;
    for (int32_t y = 0; y < out->h; ++y)
        for (int32_t x = 0; x < out->w; ++x)
            out->v[size_t(y * out->w + x)] =
                float(std::min<uint32_t>(levels[size_t(y) * pitch + size_t(x)], 64)) / 64.0f;
    return true;
}

// The master stretched over w x h pixels, each the mean of kSamples x kSamples points.
Mask Scaled(const Mask& master, int32_t w, int32_t h) {
    Mask m;
    m.w = std::max(w, 0);
    m.h = std::max(h, 0);
    m.v.assign(size_t(m.w * m.h), 0.0f);
    for (int32_t y = 0; y < m.h; ++y)
        for (int32_t x = 0; x < m.w; ++x) {
            float sum = 0.0f;
            for (int32_t j = 0; j < kSamples; ++j)
                for (int32_t i = 0; i < kSamples; ++i) {
                    const float u = (float(x) + (float(i) + 0.5f) / kSamples) / float(w);
                    const float v = (float(y) + (float(j) + 0.5f) / kSamples) / float(h);
                    sum += master.At(int32_t(u * float(master.w)), int32_t(v * float(master.h)));
                }
            m.v[size_t(y * m.w + x)] = sum / float(kSamples * kSamples);
        }
    return m;
}

} // namespace

bool PaintStandInGlyph(Canvas& canvas, const KitRect& ink, const StandInPaint& p, bool edged) {
    Mask master;
    if (!MasterOf(p.code, &master)) return false;
    if (master.w == 0 || master.h == 0) return true; // a space
    const int32_t inset = edged && ink.w > 2 && ink.h > 2 ? 1 : 0;
    const Mask core = Scaled(master, ink.w - 2 * inset, ink.h - 2 * inset);
    for (int32_t y = 0; y < ink.h; ++y)
        for (int32_t x = 0; x < ink.w; ++x) {
            const int32_t cx = x - inset, cy = y - inset;
            if (edged) {
                float edge = 0.0f;
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx)
                        edge = std::max(edge, core.At(cx + dx, cy + dy));
                canvas.Blend(ink.x + x, ink.y + y, p.accent, edge);
                canvas.Blend(ink.x + x, ink.y + y, p.colour, core.At(cx, cy));
                continue;
            }
            const float t = ink.h > 1 ? float(y) / float(ink.h - 1) : 0.0f;
            canvas.Blend(ink.x + x, ink.y + y, KitMix(p.colour, p.accent, t), core.At(cx, cy));
        }
    return true;
}

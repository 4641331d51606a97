/*
 * Paints one cell of a texture in a chosen style, using only shapes, gradients and noise.
 * PaintStandIn clips the canvas to the cell, measures it as a Frame and hands both, with the
 * StandInPaint, to the painter of the look; glyphs and HUD pieces go to their own modules.
 * Painters work in canvas coordinates and layer from back to front, so the order of their calls is
 * part of the picture. Those that loop over pixels take their bounds from the canvas clip, which
 * must therefore be set first. Animated looks derive their phase from the cell's index and count,
 * and noise comes from seeds, so no state is kept between cells.
 */
#include "tools/datakit/lib/StandInPainters.h"

#include "tools/datakit/lib/StandInGlyphs.h"
#include "tools/datakit/lib/StandInHudArt.h"
#include "tools/datakit/lib/StandInTalkCursor.h"
#include "tools/datakit/lib/StandInTalkLines.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Sizes are kept as floats so that painters can work in fractions of the cell. The centre is
// computed from x, y, w and h, so these must stay declared before it: members are initialised in
// declaration order. A 64 by 32 cell at (128, 0) has its centre at (160, 16) and s = 32.
struct Frame {
    float x, y, w, h, cx, cy, s; // cell origin, size, centre, shorter side

    explicit Frame(const KitRect& r)
        : x(float(r.x)), y(float(r.y)), w(float(r.w)), h(float(r.h)), cx(x + w * 0.5f),
          cy(y + h * 0.5f), s(std::min(w, h)) {}
};

// 0 at the first cell, 1 at the last.
float Progress(const StandInPaint& p) {
    // Cell 2 of 5 gives 0.5. A single cell gives 0, which also avoids dividing by zero. Looks that
    // loop, such as Item and Column, use index / count instead, so that their last cell does not
    // repeat the first.
    return p.count > 1 ? float(p.index) / float(p.count - 1) : 0.0f;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

void ShipSkin(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Clear(p.colour);
    c.LinearGradient({f.x, f.y}, {f.x + f.w, f.y + f.h}, KitScale(p.colour, 1.35f),
                     KitScale(p.colour, 0.6f));
    // Panels are squares measured by the shorter side, counted from the top left corner. Only the
    // three inner lines are drawn each way, the horizontal ones darker than the vertical.
    const float step = f.s / 4.0f;
    for (int32_t i = 1; i < 4; ++i) {
        const float o = float(i) * step;
        c.StrokePolygon({{f.x, f.y + o}, {f.x + f.w, f.y + o}}, 1.5f, 0x90000000u, false);
        c.StrokePolygon({{f.x + o, f.y}, {f.x + o, f.y + f.h}}, 1.5f, 0x60000000u, false);
    }
    // Trim along the diagonal and a canopy glint in the upper left.
    c.FillPolygon({{f.x, f.y + f.h * 0.55f},
                   {f.x + f.w * 0.45f, f.y + f.h},
                   {f.x + f.w * 0.3f, f.y + f.h},
                   {f.x, f.y + f.h * 0.72f}},
                  p.accent);
    c.Glow(f.x + f.w * 0.32f, f.y + f.h * 0.28f, f.w * 0.22f, f.h * 0.14f, kWhite, 0xFFB0E8FFu);
}

void EnemySkin(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Clear(p.colour);
    c.Noise(f.s / 6.0f, p.seed, KitScale(p.colour, 0.55f), KitScale(p.colour, 1.15f), 3);
    const float step = f.s / 3.0f;
    // Unlike the ship's panels, the plate lines include the outer edges, hence 0 to 3.
    for (int32_t i = 0; i <= 3; ++i) {
        const float o = float(i) * step;
        c.StrokePolygon({{f.x, f.y + o}, {f.x + f.w, f.y + o}}, 2.0f, 0xB0101010u, false);
        c.StrokePolygon({{f.x + o, f.y}, {f.x + o, f.y + f.h}}, 2.0f, 0xB0101010u, false);
        // A rivet sits just inside the top left corner of each plate. In a square cell those for i
        // or j = 3 are centred beyond the far edge, outside the clip.
        for (int32_t j = 0; j <= 3; ++j)
            c.FillCircle(f.x + o + step * 0.15f, f.y + float(j) * step + step * 0.15f,
                         f.s / 60.0f + 1.0f, 0xFFD8D8D8u);
    }
    c.Glow(f.cx, f.cy, f.s * 0.22f, f.s * 0.22f, kWhite, p.accent);
}

// Terrain value at (x, y), tiling with the image's width and height, so that the ground
// tiles meet without a seam whichever of them lie side by side.
float TerrainNoise(float x, float y, float w, float h, uint32_t seed) {
    // One noise feature spans about 48 pixels, whatever the size of the tile.
    const auto noise = [&](float nx, float ny) {
        return KitFractalNoise(nx / 48.0f, ny / 48.0f, seed, 4);
    };
    // Four copies of the field, shifted by the tile's size, are cross-faded. At x = 0 the value is
    // noise(0, y), and at x = w the weight has moved wholly to noise(x - w, y), which is noise(0,
    // y) again. In between, x = 64 of w = 256 takes three quarters of the first and one quarter of
    // the second. The same holds down the tile with t.
    const float s = x / w, t = y / h;
    const float top = noise(x, y) * (1.0f - s) + noise(x - w, y) * s;
    const float bottom = noise(x, y - h) * (1.0f - s) + noise(x - w, y - h) * s;
    return top * (1.0f - t) + bottom * t;
}

// Terrain uses this fixed seed and ignores the paint's own; a seed for each picture would break
// the match between neighbouring tiles.
constexpr uint32_t kGround = 0x7E44A1u;

void Terrain(Canvas& c, const Frame& f, const StandInPaint& p) {
    const KitRect clip = c.Clip();
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            // One field of noise for every ground picture: their edges match.
            const float n = TerrainNoise(float(x - clip.x), float(y - clip.y), f.w, f.h, kGround);
            uint32_t col = n < 0.42f   ? 0xFF3E6B2Eu  // meadow
                           : n < 0.58f ? 0xFF567D34u  // fields
                                       : 0xFF24482Au; // woods
            // Grain changes the brightness only: 0 scales the colour by 0.85 and 1 by 1.15. The
            // accent then tints the result, which is how ground pictures sharing one field can
            // differ in mood.
            const float grain = KitValueNoise(float(x) / 3.0f, float(y) / 3.0f, kGround + 7);
            c.Blend(x, y, KitTint(KitScale(col, 0.85f + grain * 0.3f), p.accent), 1.0f);
        }
    // A river and a road winding down the image, both periodic in y so the scroll tiles.
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y) {
        // v runs through one full turn over the height. The river uses v and the road 2v, whole
        // multiples, so both leave the bottom edge where they enter at the top. A factor such as
        // 1.5 would break the join.
        const float v = float(y - clip.y) / f.h * 2.0f * kPi;
        // The river's centre stays between 0.17 and 0.33 of the width and the road's between 0.62
        // and 0.74, so the two never cross.
        const float river = f.x + f.w * (0.25f + 0.08f * std::sin(v));
        const float road = f.x + f.w * (0.68f + 0.06f * std::sin(v * 2.0f + 1.0f));
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            const float px = float(x) + 0.5f;
            const float dr = std::fabs(px - river), dd = std::fabs(px - road);
            // Coverage falls from 1 to 0 over one pixel at the bank, which smooths the edge. With
            // a width of 256 the river's half width is 12.8, and a pixel exactly that far from the
            // centre gets 0.5. The next line lays a pale shore along the same edge.
            c.Blend(x, y, 0xFF2F6FA8u, Clamp01(f.w * 0.05f - dr + 0.5f));
            c.Blend(x, y, 0xFFC8D8E8u, Clamp01(1.5f - std::fabs(dr - f.w * 0.05f)) * 0.6f);
            c.Blend(x, y, 0xFF7A7468u, Clamp01(f.w * 0.025f - dd + 0.5f));
            // The centre line is dashed, 8 rows on and 8 off. It counts canvas rows, so the dashes
            // continue across a repeat when the height is a multiple of 16.
            if ((y / 8) % 2 == 0) c.Blend(x, y, 0xFFE8E0A0u, Clamp01(1.0f - dd));
        }
    }
    // Roofs beside the road.
    for (int32_t i = 0; i < 6; ++i) {
        const float by = f.y + f.h * (float(i) + 0.5f) / 6.0f;
        const float v = (by - f.y) / f.h * 2.0f * kPi;
        // This repeats the road formula of the loop above and must change with it, or the houses
        // drift off the road. Even houses stand to its left and odd ones to its right, a tenth of
        // the width from its centre.
        const float road = f.x + f.w * (0.68f + 0.06f * std::sin(v * 2.0f + 1.0f));
        const float bx = road + (i % 2 ? 1.0f : -1.0f) * f.w * 0.1f;
        const float hw = f.w * 0.035f, hh = f.w * 0.05f;
        const uint32_t roof = i % 3 == 0 ? 0xFF9A3B2Eu : (i % 3 == 1 ? 0xFF5A6E8Au : 0xFF8C7A5Au);
        c.FillPolygon(
            {{bx - hw, by - hh}, {bx + hw, by - hh}, {bx + hw, by + hh}, {bx - hw, by + hh}}, roof);
        c.StrokePolygon({{bx, by - hh}, {bx, by + hh}}, 1.0f, 0x80000000u, false);
    }
}

void Masonry(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Clear(p.colour);
    c.Noise(f.s / 10.0f, p.seed, KitScale(p.colour, 0.85f), KitScale(p.colour, 1.1f), 2);
    const float course = f.h / 16.0f;
    for (int32_t i = 1; i < 16; ++i)
        c.StrokePolygon({{f.x, f.y + course * float(i)}, {f.x + f.w, f.y + course * float(i)}},
                        1.0f, 0x40000000u, false);
    // Three rows of windows, some lit.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t col = 0; col < 4; ++col) {
            // Columns start at 0.10, 0.32, 0.54 and 0.76 of the width and are 0.14 wide, so the
            // last ends at 0.90. The lowest row ends at 0.80 of the height, clear of the dark base
            // that starts at 0.88.
            const float wx = f.x + f.w * (0.1f + 0.22f * float(col));
            const float wy = f.y + f.h * (0.12f + 0.26f * float(row));
            // Bits 0 to 11 of the seed light one window each, row by row. A seed of 5 has bits 0
            // and 2 set and lights the first and third windows of the top row.
            const bool lit = (p.seed >> (row * 4 + col)) & 1;
            c.FillPolygon({{wx, wy},
                           {wx + f.w * 0.14f, wy},
                           {wx + f.w * 0.14f, wy + f.h * 0.16f},
                           {wx, wy + f.h * 0.16f}},
                          lit ? p.accent : 0xFF30384Au);
        }
    c.FillPolygon({{f.x, f.y + f.h * 0.88f},
                   {f.x + f.w, f.y + f.h * 0.88f},
                   {f.x + f.w, f.y + f.h},
                   {f.x, f.y + f.h}},
                  KitScale(p.colour, 0.55f));
}

void Foliage(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Clear(p.colour);
    c.Noise(f.s / 8.0f, p.seed, KitScale(p.colour, 0.5f), KitScale(p.colour, 1.3f), 4);
    for (int32_t i = 0; i < 40; ++i) {
        // Value noise serves as a repeatable random number here. The different steps and the
        // second seed keep u and v from moving together, which would line the spots up.
        const float u = KitValueNoise(float(i) * 1.7f, 0.5f, p.seed) * f.w;
        const float v = KitValueNoise(0.5f, float(i) * 2.3f, p.seed + 3) * f.h;
        c.FillCircle(f.x + u, f.y + v, f.s / 40.0f + 1.0f, p.accent);
    }
}

void Cloud(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Clear(p.colour);
    c.Noise(f.s / 3.0f, p.seed, p.accent, p.colour, 4);
    c.Glow(f.x + f.w * 0.35f, f.y + f.h * 0.3f, f.w * 0.4f, f.h * 0.3f, kWhite, p.colour);
}

void Shadow(Canvas& c, const Frame& f, const StandInPaint& p) {
    // The cell is emptied but keeps the shadow's own colour at zero alpha, so filtering at the rim
    // has no foreign colour to mix in.
    c.Clear(KitAlpha(p.colour, 0));
    const KitRect clip = c.Clip();
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            const float dx = (float(x) + 0.5f - f.cx) / (f.w * 0.45f);
            const float dy = (float(y) + 0.5f - f.cy) / (f.h * 0.45f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opacity holds at 0.55 out to half the radius and then falls evenly: d = 0.75 gives
            // 0.275 and d = 1 gives none. The radius is 0.45 of the cell, which leaves a clear
            // margin.
            c.Blend(x, y, p.colour, 0.55f * Clamp01((1.0f - d) / 0.5f));
        }
}

void Crystal(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.LinearGradient({f.x, f.y}, {f.x + f.w, f.y + f.h}, KitScale(p.colour, 1.1f),
                     KitScale(p.colour, 0.55f));
    // Facets: a diamond inside the cell, its four quarters shaded apart.
    const KitPoint top{f.cx, f.y}, right{f.x + f.w, f.cy}, bottom{f.cx, f.y + f.h}, left{f.x, f.cy},
        mid{f.cx, f.cy};
    // The upper right quarter is the brightest and the lower left the darkest, so light seems to
    // come from the upper right. Alpha 200 lets the gradient behind show through.
    c.FillPolygon({top, right, mid}, KitAlpha(KitScale(p.colour, 1.3f), 200));
    c.FillPolygon({right, bottom, mid}, KitAlpha(KitScale(p.colour, 0.8f), 200));
    c.FillPolygon({bottom, left, mid}, KitAlpha(KitScale(p.colour, 0.65f), 200));
    c.FillPolygon({left, top, mid}, KitAlpha(KitScale(p.colour, 1.15f), 200));
    c.Glow(f.cx, f.cy, f.w * 0.45f, f.h * 0.45f, p.accent, p.colour);
}

void Sky(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.LinearGradient({f.x, f.y}, {f.x, f.y + f.h}, p.colour, p.accent);
    // Five faint streaks lie between 0.2 and 0.8 of the height, each dropping by 0.03 of it from
    // left to right.
    for (int32_t i = 0; i < 5; ++i) {
        const float y = f.y + f.h * (0.2f + 0.15f * float(i));
        c.StrokePolygon({{f.x, y}, {f.x + f.w, y + f.h * 0.03f}}, f.h * 0.02f, 0x50FFFFFFu, false);
    }
}

void Haze(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Clear(KitAlpha(p.colour, 0));
    const KitRect clip = c.Clip();
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            const float u = (float(x) + 0.5f - f.x) / f.w, v = (float(y) + 0.5f - f.y) / f.h;
            // Clear at every edge, so that a filtered texture wrapping round shows no seam.
            const float bank = std::pow(Clamp01((1.0f - u) / 0.8f), 1.2f) * Clamp01(u / 0.08f);
            const float ends = Clamp01(std::min(v, 1.0f - v) / 0.18f);
            const float n =
                KitFractalNoise(float(x) / (f.s * 0.2f), float(y) / (f.s * 0.2f), p.seed, 4);
            // Noise of 0.3 or less halves the haze and 0.7 or more leaves it whole, so the wisps
            // thin the bank without punching holes in it.
            const float wisp = 0.5f + 0.5f * Clamp01((n - 0.3f) * 2.5f);
            c.Blend(x, y, KitMix(p.accent, p.colour, n), bank * ends * wisp);
        }
}

void Glow(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Glow(f.cx, f.cy, f.w * 0.5f, f.h * 0.5f, p.accent, p.colour);
}

// Each layer covers the middle of the one before, so they must run from the largest to the
// smallest. Separate radii let one painter serve both round and oval shots.
void RoundShot(Canvas& c, const Frame& f, const StandInPaint& p, float rx, float ry) {
    c.Glow(f.cx, f.cy, rx, ry, p.colour, p.colour);
    c.FillEllipse(f.cx, f.cy, rx * 0.75f, ry * 0.75f, p.colour);
    c.FillEllipse(f.cx, f.cy, rx * 0.5f, ry * 0.5f, KitMix(p.colour, kWhite, 0.6f));
    c.FillEllipse(f.cx, f.cy, rx * 0.32f, ry * 0.32f, p.accent);
}

void NeedleShot(Canvas& c, const Frame& f, const StandInPaint& p) {
    const bool upright = f.h >= f.w;
    const float len = (upright ? f.h : f.w) * 0.5f - 1.0f, wide = f.s * 0.5f - 1.0f;
    // Maps a position along and across the needle to the canvas, so one set of points serves
    // upright and lying cells. A square cell counts as upright. In an 8 by 32 cell the half length
    // is 15 and the half width 3.
    auto pt = [&](float along, float across) {
        return upright ? KitPoint{f.cx + across, f.cy + along}
                       : KitPoint{f.cx + along, f.cy + across};
    };
    c.Glow(f.cx, f.cy, upright ? wide : len, upright ? len : wide, p.colour, p.colour);
    c.FillPolygon({pt(-len, 0), pt(0, wide * 0.6f), pt(len, 0), pt(0, -wide * 0.6f)}, p.colour);
    c.FillPolygon(
        {pt(-len * 0.8f, 0), pt(0, wide * 0.25f), pt(len * 0.8f, 0), pt(0, -wide * 0.25f)},
        p.accent);
}

void Bolt(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float hw = f.w * 0.5f - 1.0f, hh = f.h * 0.5f - 1.0f;
    c.Glow(f.cx, f.cy, hw, hh, p.colour, p.colour);
    // The outline has its point at the top, its widest part a quarter of the way down and a blunt
    // tail, so the bolt flies upwards in the texture. The accent core follows the same outline,
    // narrower and shorter.
    c.FillPolygon({{f.cx, f.y + 1.0f},
                   {f.cx + hw * 0.45f, f.y + f.h * 0.25f},
                   {f.cx + hw * 0.25f, f.y + f.h - 2.0f},
                   {f.cx - hw * 0.25f, f.y + f.h - 2.0f},
                   {f.cx - hw * 0.45f, f.y + f.h * 0.25f}},
                  KitAlpha(p.colour, 230));
    c.FillPolygon({{f.cx, f.y + 3.0f},
                   {f.cx + hw * 0.18f, f.y + f.h * 0.3f},
                   {f.cx, f.y + f.h * 0.85f},
                   {f.cx - hw * 0.18f, f.y + f.h * 0.3f}},
                  p.accent);
}

// A band even along one axis: bright in the middle of the other, transparent at its edges.
void Band(Canvas& c, const Frame& f, const StandInPaint& p, bool acrossRows) {
    const KitRect clip = c.Clip();
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            // d is 0 on the middle line and 1 at the edge. At d = 0.2 the colour is half accent
            // and the opacity 0.8 * 0.8 * 1.3, about 0.83; from d = 0.4 outwards no accent is
            // left.
            const float d = acrossRows ? std::fabs(float(y) + 0.5f - f.cy) / (f.h * 0.5f)
                                       : std::fabs(float(x) + 0.5f - f.cx) / (f.w * 0.5f);
            const float a = Clamp01(1.0f - d);
            c.Blend(x, y, KitMix(p.colour, p.accent, Clamp01(1.0f - d * 2.5f)), a * a * 1.3f);
        }
}

void Column(Canvas& c, const Frame& f, const StandInPaint& p) {
    const KitRect clip = c.Clip();
    // Cell i of n has its pulses i/n of their spacing further down: the frames scroll.
    const float shift = float(p.index) / float(std::max(p.count, 1u));
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y) {
        const float v = (float(y) + 0.5f - (f.cy - f.h * 0.5f)) / f.h;
        // Four whole pulses fit the height, so the column also repeats from top to bottom.
        // Brightness swings between 0.4 and 1. In cell 1 of 4 the shift is 0.25, which moves each
        // peak down by a sixteenth of the height.
        const float pulse = 0.7f + 0.3f * std::cos(2.0f * kPi * (4.0f * v - shift));
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            const float d = std::fabs(float(x) + 0.5f - f.cx) / (f.w * 0.5f);
            const float a = Clamp01(1.0f - d);
            // Near the centre line the product can exceed 1, up to 1.3, and is cut back to full
            // opacity.
            c.Blend(x, y, KitMix(p.colour, p.accent, Clamp01(1.0f - d * 2.5f)),
                    Clamp01(a * a * 1.3f * pulse));
        }
    }
}

void Ring(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float r = f.s * 0.38f;
    // The three strokes share one radius, from wide and faint to thin and bright; in the reverse
    // order the wide ones would dull the core.
    c.StrokeCircle(f.cx, f.cy, r, f.s * 0.16f, KitAlpha(p.colour, 90));
    c.StrokeCircle(f.cx, f.cy, r, f.s * 0.07f, p.colour);
    c.StrokeCircle(f.cx, f.cy, r, f.s * 0.025f + 0.5f, p.accent);
}

void Spark(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float t = Progress(p);
    // The spark swells and shrinks again: the factor is about 0.70 in the first cell, 1 halfway
    // and 0.70 in the last. Its alpha meanwhile falls steadily from 255 to 102.
    const float outer = (f.s * 0.5f - 1.0f) * (0.45f + 0.55f * std::sin(kPi * (0.15f + 0.7f * t)));
    const uint32_t fade = uint32_t(255.0f * (1.0f - 0.6f * t));
    c.Glow(f.cx, f.cy, outer * 0.8f, outer * 0.8f, KitAlpha(p.accent, fade),
           KitAlpha(p.colour, fade));
    c.FillPolygon(KitStar(f.cx, f.cy, outer, outer * 0.22f, 4, t * 0.6f), KitAlpha(p.colour, fade));
    // The inner star takes the same last argument as the outer one, so its points stay lined up as
    // the sequence advances.
    c.FillPolygon(KitStar(f.cx, f.cy, outer * 0.6f, outer * 0.12f, 4, t * 0.6f),
                  KitAlpha(p.accent, fade));
}

void Flash(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.Glow(f.cx, f.cy, f.w * 0.5f, f.h * 0.5f, kWhite, p.colour);
    // Two flattened glows, each 0.08 of the cell across, form a cross over the round one.
    c.Glow(f.cx, f.cy, f.w * 0.5f, f.h * 0.08f, kWhite, p.accent);
    c.Glow(f.cx, f.cy, f.w * 0.08f, f.h * 0.5f, kWhite, p.accent);
}

void Smoke(Canvas& c, const Frame& f, const StandInPaint& p) {
    const KitRect clip = c.Clip();
    // The puff grows from 0.6 of the cell to its full size while its opacity halves, so it spreads
    // and thins together.
    const float grow = 0.6f + 0.4f * Progress(p);
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            const float dx = (float(x) + 0.5f - f.cx) / (f.w * 0.5f * grow);
            const float dy = (float(y) + 0.5f - f.cy) / (f.h * 0.5f * grow);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Adding the index to the seed gives each cell its own noise, so the smoke churns from
            // frame to frame.
            const float n = KitFractalNoise(float(x) / (f.s * 0.25f), float(y) / (f.s * 0.25f),
                                            p.seed + p.index, 3);
            // Low noise eats into the puff and makes its outline ragged. At d = 0.5 and n = 0.5
            // this is 0.8 - 0.25 = 0.55; from d = 1 outwards nothing remains, so no hard cell edge
            // shows.
            const float a = Clamp01((1.0f - d) * 1.6f - (1.0f - n) * 0.5f);
            c.Blend(x, y, KitMix(p.colour, p.accent, n), a * 0.85f * (1.0f - 0.5f * Progress(p)));
        }
}

void Explosion(Canvas& c, const Frame& f, const StandInPaint& p) {
    const KitRect clip = c.Clip();
    const float t = Progress(p);
    // The square root makes the blast open fast and then slow down: a quarter of the way through,
    // the factor is already 0.65.
    const float radius = (f.s * 0.5f - 1.0f) * (0.3f + 0.7f * std::sqrt(t));
    // The last frames keep a faint wisp, so every frame of a sequence shows something.
    const float fade = std::max(1.0f - Clamp01((t - 0.55f) / 0.45f), 0.12f);
    // From the hottest colour to the coldest: white, yellow, orange, red, soot.
    const uint32_t ramp[5] = {0xFFFFFFF0u, 0xFFFFE070u, 0xFFFF8A20u, 0xFFC0301Cu, 0xFF3A3430u};
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            const float dx = float(x) + 0.5f - f.cx, dy = float(y) + 0.5f - f.cy;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d >= 1.0f) continue;
            const float n = KitFractalNoise(float(x) / 9.0f, float(y) / 9.0f, p.seed + p.index, 3);
            // Heat is highest in the centre, is roughened by noise and drops with time, so later
            // cells move along the ramp towards soot.
            const float heat = Clamp01((1.0f - d) * 1.3f + (n - 0.5f) * 0.6f - t * 0.8f);
            const float k = (1.0f - heat) * 4.0f;
            // Heat 0 gives k = 4; capping the index at 3 keeps ramp[i + 1] inside the table, and
            // the weight of 1 then picks the last colour. Heat 0.375 gives k = 2.5, halfway
            // between orange and red.
            const int32_t i = std::min(3, int32_t(k));
            const uint32_t col = KitMix(ramp[i], ramp[i + 1], k - float(i));
            const float edge = Clamp01((1.0f - d) * 4.0f) * Clamp01(0.4f + n);
            c.Blend(x, y, col, edge * fade);
        }
}

void Debris(Canvas& c, const Frame& f, const StandInPaint& p) {
    // Each cell turns the shard by 0.7 radians, about 40 degrees.
    const float a = float(p.index) * 0.7f, r = f.s * 0.42f;
    std::vector<KitPoint> shard;
    // Angle and relative length of each corner. The angles rise round the circle, which keeps the
    // outline from crossing itself.
    const float tips[4][2] = {{0.0f, 1.0f}, {1.9f, 0.55f}, {3.3f, 0.85f}, {4.6f, 0.5f}};
    for (const auto& t : tips)
        shard.push_back(
            {f.cx + r * t[1] * std::cos(a + t[0]), f.cy + r * t[1] * std::sin(a + t[0])});
    c.FillPolygon(shard, p.colour);
    c.StrokePolygon(shard, 1.0f, p.accent);
    // ShadeSilhouette is given no shape, so it depends on what the cell already holds. Painters
    // call it after the body is filled, and details drawn later keep their flat colours.
    c.ShadeSilhouette(1.2f);
}

void Feather(Canvas& c, const Frame& f, const StandInPaint& p) {
    c.FillPolygon({{f.cx, f.y + 2.0f},
                   {f.cx + f.w * 0.3f, f.y + f.h * 0.35f},
                   {f.cx + f.w * 0.12f, f.y + f.h - 2.0f},
                   {f.cx - f.w * 0.12f, f.y + f.h - 2.0f},
                   {f.cx - f.w * 0.3f, f.y + f.h * 0.35f}},
                  p.colour);
    c.ShadeSilhouette(1.0f);
    // The shaft comes after the shading so that it stays even along its length.
    c.StrokePolygon({{f.cx, f.y + 4.0f}, {f.cx, f.y + f.h - 2.0f}}, f.s * 0.03f + 1.0f, p.accent,
                    false);
}

// A gem turning about its upright axis once over the cells: its width follows the turn
// and the lit facet sweeps across it.
void Item(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float turn = 2.0f * kPi * float(p.index) / float(std::max(p.count, 1u));
    // The width follows the cosine of the turn but never falls below 0.18 of the radius, so the
    // gem is still visible edge on. With 8 cells, cell 1 is 0.71 wide, cell 2 is held at 0.18 and
    // cell 4 is full again.
    const float r = f.s * 0.5f - 1.5f, w = r * std::max(0.18f, std::fabs(std::cos(turn)));
    c.Glow(f.cx, f.cy, r + 1.0f, r + 1.0f, KitAlpha(p.accent, 150), KitAlpha(p.colour, 60));
    const std::vector<KitPoint> gem = {{f.cx, f.cy - r},
                                       {f.cx + w, f.cy - r * 0.3f},
                                       {f.cx + w * 0.75f, f.cy + r * 0.45f},
                                       {f.cx, f.cy + r},
                                       {f.cx - w * 0.75f, f.cy + r * 0.45f},
                                       {f.cx - w, f.cy - r * 0.3f}};
    c.FillPolygon(gem, p.colour);
    c.ShadeSilhouette(1.3f);
    // The facet leans right in the first half of the turn and left in the second. At turn 0 its
    // three points fall on one line and it vanishes.
    const float lit = f.cx + w * 0.55f * std::sin(turn);
    c.FillPolygon({{f.cx, f.cy - r}, {lit, f.cy - r * 0.3f}, {f.cx, f.cy + r * 0.2f}},
                  KitAlpha(p.accent, 200));
    c.StrokePolygon(gem, std::max(1.0f, f.s * 0.05f), KitScale(p.colour, 0.55f));
    c.Glow(f.cx - w * 0.3f, f.cy - r * 0.45f, r * 0.22f, r * 0.22f, kWhite, p.accent);
}

// A horned flying demon seen from the front, its wings beating once over the cells.
void Oni(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float beat = std::sin(2.0f * kPi * float(p.index) / float(std::max(p.count, 1u)));
    const float bx = f.cx, by = f.y + f.h * 0.52f, br = f.w * 0.3f;
    // The wing tips move from 0.38 of the height above the body's centre, at the top of the beat,
    // to 0.22 below it. With 4 cells these are cells 1 and 3.
    const float tipY = by - f.h * (0.08f + 0.3f * beat);
    // The wings come first so that the body covers their roots. Each feature that comes in pairs
    // is built once and mirrored through side.
    for (float side : {-1.0f, 1.0f})
        c.FillPolygon({{bx + side * br * 0.6f, by - br * 0.5f},
                       {bx + side * (f.w * 0.5f - 1.0f), tipY},
                       {bx + side * f.w * 0.42f, by + f.h * 0.05f},
                       {bx + side * f.w * 0.3f, by + f.h * 0.12f},
                       {bx + side * br * 0.8f, by + br * 0.6f}},
                      KitScale(p.colour, 0.55f));
    c.FillEllipse(bx, by, br, f.h * 0.25f, p.colour);
    for (float side : {-1.0f, 1.0f})
        c.FillPolygon({{bx + side * br * 0.35f, by - f.h * 0.17f},
                       {bx + side * br * 0.95f, by - f.h * 0.42f},
                       {bx + side * br * 0.75f, by - f.h * 0.12f}},
                      0xFFF0E8D0u);
    c.ShadeSilhouette(1.2f);
    for (float side : {-1.0f, 1.0f})
        c.Glow(bx + side * br * 0.4f, by - f.h * 0.06f, br * 0.28f, br * 0.2f, kWhite, p.accent);
    c.StrokePolygon({{bx - br * 0.45f, by + f.h * 0.08f},
                     {bx, by + f.h * 0.12f},
                     {bx + br * 0.45f, by + f.h * 0.08f}},
                    1.5f, 0xFF200808u, false);
}

void Bubble(Canvas& c, const Frame& f, const StandInPaint& p) {
    // With 5 cells the pulse is 0.5, 1, 0.5, 0, 0.5, so the rim's alpha goes 95, 120, 95, 70, 95.
    // The centre stays nearly clear at 20.
    const float pulse = 0.5f + 0.5f * std::sin(2.0f * kPi * Progress(p));
    const float r = f.s * 0.46f;
    c.RadialGradient(f.cx, f.cy, r, KitAlpha(p.colour, 20),
                     KitAlpha(p.colour, uint32_t(70 + 50 * pulse)));
    c.StrokeCircle(f.cx, f.cy, r - f.s * 0.02f, f.s * 0.05f, KitAlpha(p.accent, 220));
    c.Glow(f.cx - r * 0.4f, f.cy - r * 0.4f, r * 0.25f, r * 0.18f, kWhite, p.accent);
}

void Splash(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float r = f.s * 0.36f;
    c.StrokeCircle(f.cx, f.cy, r, f.s * 0.06f, KitAlpha(p.colour, 200));
    for (int32_t i = 0; i < 10; ++i) {
        // Drops stand 36 degrees apart, and the seed turns the whole wreath by 0 to 0.6 radians,
        // just under one such gap. Their distance cycles through three values, so the wreath looks
        // uneven.
        const float a = 2.0f * kPi * float(i) / 10.0f + float(p.seed % 7) * 0.1f;
        const float d = r * (1.15f + 0.12f * float(i % 3));
        c.FillCircle(f.cx + d * std::cos(a), f.cy + d * std::sin(a), f.s * 0.035f + 0.5f, p.accent);
    }
    c.Glow(f.cx, f.cy, r * 0.8f, r * 0.8f, KitAlpha(p.accent, 120), KitAlpha(p.colour, 60));
}

// Talk texture cells: 0 and 4 are name plates, 1-3 and 5-7 the window's left end, middle
// and right end, the 9-texel strips captions, 25 the key caption; after the game's cells
// the key cursor.
void TalkPiece(Canvas& c, const Frame& f, const StandInPaint& p) {
    const uint32_t fill = KitAlpha(p.colour, 220), rim = p.accent;
    const uint32_t i = p.index;
    // The cursor lies past the other cells and is tested first, or it would be treated as a label
    // at the end. Its size is fixed in pixels and does not follow the cell.
    if (i == uint32_t(kTalkKeyCursorIndex)) {
        // An arrow pointing down, pale with a dark edge, so it reads on the window's fill.
        const float w = 14.0f, h = 9.0f, top = f.cy - h * 0.5f;
        c.FillPolygon({{f.cx - w * 0.5f - 1.5f, top - 1.0f},
                       {f.cx + w * 0.5f + 1.5f, top - 1.0f},
                       {f.cx, top + h + 1.5f}},
                      KitScale(p.colour, 0.5f));
        c.FillPolygon({{f.cx - w * 0.5f, top}, {f.cx + w * 0.5f, top}, {f.cx, top + h}}, rim);
        c.FillPolygon({{f.cx - w * 0.4f, top}, {f.cx + w * 0.4f, top}, {f.cx, top + h * 0.45f}},
                      kWhite);
        return;
    }
    if (i == 0 || i == 4) {
        c.LinearGradient({f.x, f.y}, {f.x, f.y + f.h}, KitScale(fill, 1.4f), fill);
        c.StrokePolygon({{f.x + 1, f.y + 1},
                         {f.x + f.w - 1, f.y + 1},
                         {f.x + f.w - 1, f.y + f.h - 1},
                         {f.x + 1, f.y + f.h - 1}},
                        2.0f, rim);
        return;
    }
    if ((i >= 1 && i <= 3) || (i >= 5 && i <= 7)) {
        // Maps both windows to the same parts: 1, 2, 3 and 5, 6, 7 each become 0, 1, 2 for the
        // left end, middle and right end.
        const uint32_t part = (i - 1) % 4;
        c.Clear(fill);
        if (part == 0) {
            // The middle piece lies over the left end's last two pixels; the left end's fill
            // stops three texels short (filtering reaches one further), so the translucent
            // fills do not double there.
            const KitRect cell = c.Clip();
            // Narrowing the clip limits the clear to the last three columns, 13 to 15 in a cell 16
            // wide. The full clip must be back before the rims are drawn, since they run on
            // through those columns.
            c.SetClip({cell.x + cell.w - 3, cell.y, 3, cell.h});
            c.Clear(KitAlpha(fill, 0));
            c.SetClip(cell);
        }
        // All parts have the top and bottom rims, while only the ends get a side rim, so no
        // upright line shows where the pieces meet.
        c.StrokePolygon({{f.x, f.y + 1}, {f.x + f.w, f.y + 1}}, 2.0f, rim, false);
        c.StrokePolygon({{f.x, f.y + f.h - 1}, {f.x + f.w, f.y + f.h - 1}}, 2.0f, rim, false);
        if (part == 0) c.StrokePolygon({{f.x + 1, f.y}, {f.x + 1, f.y + f.h}}, 2.0f, rim, false);
        if (part == 2)
            c.StrokePolygon({{f.x + f.w - 1, f.y}, {f.x + f.w - 1, f.y + f.h}}, 2.0f, rim, false);
        return;
    }
    c.Clear(KitAlpha(p.colour, 200));
    // The label cells name their speaker (cell = face code + 7; 27 to 29 are the second
    // plates of PLINT, LORKAV and boss 4); 25 is the caption.
    const int32_t code = i == 27 ? 5 : i == 28 ? 10 : i == 29 ? 16 : int32_t(i) - 7;
    std::string label = i == 25 ? "PUSH SHOT" : StandInTalkSpeakerName(code);
    // A cell without a speaker still gets readable text, such as TALK 26.
    if (label.empty()) label = "TALK " + std::to_string(i);
    c.Text(f.x + 2.0f, f.y, std::max(6, int32_t(f.h)), label, kWhite, false);
}

// The disc shapes map the cell's top edge to their centre and its bottom edge to their rim.
void Fan(Canvas& c, const Frame& f, const StandInPaint& p) {
    const KitRect clip = c.Clip();
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y) {
        const float d = Clamp01((float(y) + 0.5f - f.y) / f.h);
        // Opacity drops slowly near the centre and quickly at the rim: halfway down the cell it is
        // still 0.75.
        const float a = Clamp01(1.0f - d * d);
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x)
            c.Blend(x, y, KitMix(p.accent, p.colour, d), a);
    }
}

void Flower(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float r = f.s * 0.5f - 1.0f;
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * float(i) / 8.0f;
        // Petals are centred at 0.55 of the radius and are 0.42 in size, so they reach 0.97 and
        // stay inside the cell. Alternate petals are paler, which keeps neighbours apart.
        c.FillEllipse(f.cx + r * 0.55f * std::cos(a), f.cy + r * 0.55f * std::sin(a), r * 0.42f,
                      r * 0.42f, i % 2 ? p.colour : KitMix(p.colour, kWhite, 0.25f));
    }
    c.ShadeSilhouette(1.1f);
    // The creases follow the shading, and the glowing centre comes last to hide their inner ends.
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * float(i) / 8.0f;
        c.StrokePolygon({{f.cx + r * 0.2f * std::cos(a), f.cy + r * 0.2f * std::sin(a)},
                         {f.cx + r * 0.8f * std::cos(a), f.cy + r * 0.8f * std::sin(a)}},
                        1.0f, KitScale(p.colour, 0.6f), false);
    }
    c.Glow(f.cx, f.cy, r * 0.4f, r * 0.4f, kWhite, p.accent);
    c.FillCircle(f.cx, f.cy, r * 0.2f, p.accent);
}

void ChainLink(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float rx = f.w * 0.3f, ry = f.h * 0.38f, t = f.s * 0.16f;
    // The link is an ellipse of 32 points that is stroked and not filled, so its hole stays open.
    std::vector<KitPoint> ring;
    for (int32_t i = 0; i < 32; ++i) {
        const float a = 2.0f * kPi * float(i) / 32.0f;
        ring.push_back({f.cx + rx * std::cos(a), f.cy + ry * std::sin(a)});
    }
    c.StrokePolygon(ring, t, p.colour);
    c.ShadeSilhouette(1.3f);
    c.StrokePolygon({{f.cx - rx * 0.45f, f.cy - ry}, {f.cx + rx * 0.45f, f.cy - ry}}, t * 0.35f,
                    KitAlpha(p.accent, 200), false);
}

void SpikedBall(Canvas& c, const Frame& f, const StandInPaint& p) {
    const float r = f.s * 0.5f - 1.0f;
    c.FillPolygon(KitStar(f.cx, f.cy, r, r * 0.6f, 12, 0.0f), KitScale(p.colour, 0.75f));
    // The ball's radius of 0.62 is slightly more than the 0.6 given for the star's inner corners,
    // so only the spikes stick out.
    c.FillCircle(f.cx, f.cy, r * 0.62f, p.colour);
    c.ShadeSilhouette(1.4f);
    c.Glow(f.cx - r * 0.22f, f.cy - r * 0.22f, r * 0.2f, r * 0.2f, kWhite, p.accent);
}

// A band across the cell: the colour fading out towards both ends, rules of the accent
// along its top and bottom, the words in white over a glow of the accent between two
// diamonds.
void Banner(Canvas& c, const Frame& f, const StandInPaint& p) {
    const KitRect clip = c.Clip();
    const float rule = std::max(2.0f, f.h * 0.035f);
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y) {
        const float v = (float(y) + 0.5f - f.y) / f.h;
        // The rules straddle the edges of the band, so they are tested before the fill; otherwise
        // the fill would take their inner rows. In a cell 64 high, rows within 2.24 pixels of an
        // edge belong to a rule.
        const bool onRule = std::abs(v - 0.12f) * f.h < rule || std::abs(v - 0.88f) * f.h < rule;
        const bool inBand = v > 0.12f && v < 0.88f;
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x) {
            const float u = std::abs((float(x) + 0.5f - f.x) / f.w - 0.5f) * 2.0f;
            // u is 0 in the middle and 1 at either end. The band is solid out to u = 0.7 and then
            // fades, with 0.5 left at u = 0.85.
            const float ends = Clamp01((1.0f - u) / 0.3f);
            if (onRule)
                c.Blend(x, y, p.accent, ends);
            else if (inBand)
                c.Blend(
                    x, y,
                    KitMix(p.colour, KitScale(p.colour, 1.8f), 1.0f - std::abs(v - 0.5f) * 2.0f),
                    0.75f * ends);
        }
    }
    // From here on h is half the cell's height, and the words and diamonds are sized from it.
    const float h = f.h * 0.5f;
    c.Glow(f.cx, f.cy, f.w * 0.3f, h * 0.6f, KitAlpha(p.accent, 110), KitAlpha(p.accent, 0));
    c.Text(f.cx, f.cy - h * 0.5f, int32_t(h * 0.95f), "DEMO PLAY", kWhite, true);
    for (const float side : {-1.0f, 1.0f}) {
        const float dx = f.cx + side * f.w * 0.4f;
        c.FillPolygon({{dx, f.cy - h * 0.25f},
                       {dx + h * 0.16f, f.cy},
                       {dx, f.cy + h * 0.25f},
                       {dx - h * 0.16f, f.cy}},
                      p.accent);
    }
}

} // namespace

// Each case draws inside the clip set here, and the clip is reset once the switch is left, so the
// next user of the canvas starts unclipped. A new look needs its own case, since a value without
// one paints nothing.
void PaintStandIn(Canvas& canvas, StandInLook look, const KitRect& cell, const StandInPaint& p) {
    canvas.SetClip(cell);
    const Frame f(cell);
    switch (look) {
    case StandInLook::ShipSkin:
        ShipSkin(canvas, f, p);
        break;
    case StandInLook::EnemySkin:
        EnemySkin(canvas, f, p);
        break;
    case StandInLook::Terrain:
        Terrain(canvas, f, p);
        break;
    case StandInLook::Masonry:
        Masonry(canvas, f, p);
        break;
    case StandInLook::Foliage:
        Foliage(canvas, f, p);
        break;
    case StandInLook::Cloud:
        Cloud(canvas, f, p);
        break;
    case StandInLook::Sky:
        Sky(canvas, f, p);
        break;
    case StandInLook::Haze:
        Haze(canvas, f, p);
        break;
    case StandInLook::Shadow:
        Shadow(canvas, f, p);
        break;
    case StandInLook::Crystal:
        Crystal(canvas, f, p);
        break;
    case StandInLook::Glow:
        Glow(canvas, f, p);
        break;
    case StandInLook::RoundShot: {
        // The shorter side sets both radii, so the shot stays a circle in an oblong cell, with one
        // pixel left free at the rim.
        const float r = f.s * 0.5f - 1.0f;
        RoundShot(canvas, f, p, r, r);
        break;
    }
    case StandInLook::OvalShot:
        RoundShot(canvas, f, p, f.w * 0.5f - 1.0f, f.h * 0.5f - 1.0f);
        break;
    case StandInLook::NeedleShot:
        NeedleShot(canvas, f, p);
        break;
    case StandInLook::Bolt:
        Bolt(canvas, f, p);
        break;
    case StandInLook::Beam:
        // The beam runs along the longer side and fades across the shorter one; a square cell gets
        // a horizontal beam. RingBand below fades across the rows whatever the cell's shape.
        Band(canvas, f, p, f.w >= f.h);
        break;
    case StandInLook::Column:
        Column(canvas, f, p);
        break;
    case StandInLook::RingBand:
        Band(canvas, f, p, true);
        break;
    case StandInLook::Ring:
        Ring(canvas, f, p);
        break;
    case StandInLook::Spark:
        Spark(canvas, f, p);
        break;
    case StandInLook::Flash:
        Flash(canvas, f, p);
        break;
    case StandInLook::Smoke:
        Smoke(canvas, f, p);
        break;
    case StandInLook::Explosion:
        Explosion(canvas, f, p);
        break;
    case StandInLook::Debris:
        Debris(canvas, f, p);
        break;
    case StandInLook::Feather:
        Feather(canvas, f, p);
        break;
    case StandInLook::Item:
        Item(canvas, f, p);
        break;
    case StandInLook::Oni:
        Oni(canvas, f, p);
        break;
    case StandInLook::Bubble:
        Bubble(canvas, f, p);
        break;
    case StandInLook::Splash:
        Splash(canvas, f, p);
        break;
    case StandInLook::TalkPiece:
        TalkPiece(canvas, f, p);
        break;
    case StandInLook::Glyph:
    case StandInLook::EdgedGlyph:
        PaintStandInGlyph(canvas, cell, p, look == StandInLook::EdgedGlyph);
        break;
    case StandInLook::Solid:
        canvas.Clear(p.colour);
        break;
    case StandInLook::HudPiece:
        PaintStandInHudPiece(canvas, cell, p);
        break;
    case StandInLook::Fan:
        Fan(canvas, f, p);
        break;
    case StandInLook::Flower:
        Flower(canvas, f, p);
        break;
    case StandInLook::ChainLink:
        ChainLink(canvas, f, p);
        break;
    case StandInLook::SpikedBall:
        SpikedBall(canvas, f, p);
        break;
    case StandInLook::Banner:
        Banner(canvas, f, p);
        break;
    }
    canvas.ResetClip();
}

/*
 * Draws shapes, gradients, noise and text into a plat::Image of 32-bit ARGB pixels, held by
 * pointer. Most drawing methods work out how much of each pixel they cover and pass that to Blend,
 * which composites the colour with straight, not premultiplied, alpha. Clear, ShadeSilhouette and
 * BleedEdges write pixels directly inside the clip, relying on SetClip to keep it within the
 * image. The free functions supply the colour arithmetic and the noise. ShadeSilhouette and
 * BleedEdges work from what is already drawn, so they belong after the shapes.
 */
#include "tools/datakit/lib/Canvas.h"

#include "tools/datakit/lib/KitFont.h"
#include "tools/datakit/lib/KitHash.h"

#include <algorithm>
#include <cmath>

namespace {

// The project's free face for captions and labels.
constexpr const char* kTextFace = "DejaVu Sans";

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Shift 24 is alpha, 16 red, 8 green and 0 blue.
uint32_t Channel(uint32_t c, int32_t shift) {
    return (c >> shift) & 255u;
}

// The casts to unsigned give negative lattice coordinates well-defined values.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    return KitHash(KitHash(uint32_t(x), uint32_t(y)), seed);
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// crease. For example 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Distance from p to the segment a-b.
float SegmentDistance(KitPoint p, KitPoint a, KitPoint b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // t is where p projects onto the line through a and b. A segment of zero length uses a itself,
    // which avoids dividing by zero; the clamp then measures past either end to the end point,
    // giving strokes round ends.
    float t = len2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
    t = Clamp01(t);
    const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

// Mixes all four channels, alpha included. t is held to 0..1, which gradients rely on beyond their
// end points; halfway between 0 and 255 is 127.5, rounded to 128.
uint32_t KitMix(uint32_t c0, uint32_t c1, float t) {
    t = Clamp01(t);
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const float v = float(Channel(c0, shift)) * (1.0f - t) + float(Channel(c1, shift)) * t;
        out |= uint32_t(std::lround(v)) << shift;
    }
    return out;
}

// Alpha is kept and the colours are limited to 0..255: 200 scaled by 1.5 would be 300 and becomes
// 255, and a negative factor gives black.
uint32_t KitScale(uint32_t c, float factor) {
    uint32_t out = c & 0xFF000000u;
    for (int32_t shift = 0; shift < 24; shift += 8) {
        const float v = std::min(255.0f, float(Channel(c, shift)) * std::max(0.0f, factor));
        out |= uint32_t(std::lround(v)) << shift;
    }
    return out;
}

// Multiplies the colours, with 255 in the tint leaving a channel as it is; 128 by 128 gives 16384
// / 255 = 64. The alpha of c is kept and that of the tint is ignored.
uint32_t KitTint(uint32_t c, uint32_t tint) {
    uint32_t out = c & 0xFF000000u;
    for (int32_t shift = 0; shift < 24; shift += 8)
        out |= (Channel(c, shift) * Channel(tint, shift) / 255) << shift;
    return out;
}

plat::Image KitBlankImage(uint32_t width, uint32_t height, uint32_t argb) {
    plat::Image img;
    img.width = width;
    img.height = height;
    img.hasAlpha = true;
    // Widening before the multiplication keeps the pixel count from wrapping at 32 bits.
    img.pixels.assign(size_t(width) * height, argb);
    return img;
}

float KitValueNoise(float x, float y, uint32_t seed) {
    // floor, unlike a plain cast, rounds negative coordinates down: -0.25 lies in cell -1 at
    // fraction 0.75, so the pattern runs on across zero.
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto v = [&](int32_t dx, int32_t dy) {
        // Each lattice corner gets a fixed value from 0 to 1, the same in all cells that share it,
        // so the blend of four corners is continuous and stays in that range.
        return float(Hash(ix + dx, iy + dy, seed) & 0xFFFFu) / 65535.0f;
    };
    const float top = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
    const float bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

float KitFractalNoise(float x, float y, uint32_t seed, int32_t octaves) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
    for (int32_t o = 0; o < octaves; ++o) {
        // Each octave halves the cell size and the weight. The changed seed keeps octaves from
        // repeating the same lattice values at another scale.
        sum += KitValueNoise(x * scale, y * scale, seed + uint32_t(o) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Dividing by the summed weights, 1 + 0.5 + 0.25 = 1.75 for three octaves, keeps the result
    // within 0..1. No octaves give 0.
    return total > 0.0f ? sum / total : 0.0f;
}

std::vector<KitPoint> KitStar(float cx, float cy, float outer, float inner, int32_t tips,
                              float angle) {
    std::vector<KitPoint> pts;
    for (int32_t i = 0; i < tips * 2; ++i) {
        // Points alternate between the outer and inner radius in equal steps, 36 degrees for five
        // tips. With angle 0 the first tip points straight up, as y grows downwards.
        const float a = angle + 3.14159265f * float(i) / float(tips);
        const float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return pts;
}

Canvas::Canvas(plat::Image* img) : m_img(img) {
    ResetClip();
}

// Bounded by the image and not by the clip; outside it the result is transparent black.
uint32_t Canvas::At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return m_img->pixels[size_t(y) * m_img->width + size_t(x)];
}

// Replaces the clip rather than narrowing the previous one. The rectangle is cut to the image: on
// an image 100 wide, x -10 with width 30 becomes x 0 with width 20. One entirely outside gets a
// size of 0, so loops over the clip do nothing.
void Canvas::SetClip(const KitRect& r) {
    const int32_t x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int32_t x1 = std::min(Width(), r.x + r.w), y1 = std::min(Height(), r.y + r.h);
    m_clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Canvas::ResetClip() {
    m_clip = {0, 0, Width(), Height()};
}

// Overwrites alpha as well as colour, so it can also make pixels transparent again, which Blend
// cannot.
void Canvas::Clear(uint32_t argb) {
    for (int32_t y = m_clip.y; y < m_clip.y + m_clip.h; ++y)
        for (int32_t x = m_clip.x; x < m_clip.x + m_clip.w; ++x)
            Ref(x, y) = argb;
}

void Canvas::Blend(int32_t x, int32_t y, uint32_t argb, float coverage) {
    if (!Inside(x, y) || coverage <= 0.0f) return;
    const float sa = float(Channel(argb, 24)) / 255.0f * std::min(coverage, 1.0f);
    // Also guards the division below: oa is at least sa, so it is above zero from here on.
    if (sa <= 0.0f) return;
    uint32_t& d = Ref(x, y);
    const float da = float(Channel(d, 24)) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    uint32_t out = uint32_t(std::lround(oa * 255.0f)) << 24;
    for (int32_t shift = 0; shift < 24; shift += 8) {
        // The weighted sum is divided by the resulting alpha to get back to straight colour.
        // Opaque red at coverage 0.5 over a transparent pixel gives alpha 128 and unchanged red,
        // with no darkening from the empty background.
        const float c =
            (float(Channel(argb, shift)) * sa + float(Channel(d, shift)) * da * (1.0f - sa)) / oa;
        out |= uint32_t(std::lround(std::min(c, 255.0f))) << shift;
    }
    d = out;
}

// Scanline fill by the even-odd rule, so an area that the outline encloses twice stays empty.
// Fewer than three points draw nothing.
void Canvas::FillPolygon(const std::vector<KitPoint>& pts, uint32_t argb) {
    if (pts.size() < 3 || m_clip.w == 0 || m_clip.h == 0) return;
    float top = pts[0].y, bottom = pts[0].y;
    for (const KitPoint& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int32_t y0 = std::max(m_clip.y, int32_t(std::floor(top)));
    const int32_t y1 = std::min(m_clip.y + m_clip.h - 1, int32_t(std::ceil(bottom)));
    constexpr int32_t kRows = 4; // sample rows a pixel; spans are exact across
    std::vector<float> cover(size_t(m_clip.w));
    std::vector<float> xs;
    for (int32_t y = y0; y <= y1; ++y) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        for (int32_t k = 0; k < kRows; ++k) {
            // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel's height.
            const float sy = float(y) + (float(k) + 0.5f) / kRows;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const KitPoint a = pts[i], b = pts[(i + 1) % pts.size()];
                // The half-open test counts a vertex lying exactly on the sample row once where
                // the outline passes through it, which keeps the crossings in pairs. It also skips
                // horizontal edges, so the division below never has a zero divisor.
                if ((a.y <= sy) != (b.y <= sy))
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const float xa = std::max(xs[i], float(m_clip.x));
                const float xb = std::min(xs[i + 1], float(m_clip.x + m_clip.w));
                for (int32_t x = int32_t(std::floor(xa)); float(x) < xb; ++x) {
                    // Exact horizontal cover of one pixel: a span from 2.25 to 3.5 gives pixel 2 a
                    // share of 0.75 and pixel 3 a share of 0.5, each divided by the number of
                    // sample rows.
                    const float overlap = std::min(xb, float(x + 1)) - std::max(xa, float(x));
                    if (overlap > 0.0f && x >= m_clip.x && x < m_clip.x + m_clip.w)
                        cover[size_t(x - m_clip.x)] += overlap / kRows;
                }
            }
        }
        // Blended once per pixel after all sample rows are summed; blending row by row would
        // composite a translucent colour over itself.
        for (int32_t i = 0; i < m_clip.w; ++i)
            Blend(m_clip.x + i, y, argb, cover[size_t(i)]);
    }
}

void Canvas::StrokePolygon(const std::vector<KitPoint>& pts, float width, uint32_t argb,
                           bool closed) {
    if (pts.size() < 2) return;
    float left = pts[0].x, right = pts[0].x, top = pts[0].y, bottom = pts[0].y;
    for (const KitPoint& p : pts) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const float half = width * 0.5f;
    // Only a closed outline has the segment from the last point back to the first; for an open one
    // the modulo below never wraps.
    const size_t segments = closed ? pts.size() : pts.size() - 1;
    for (int32_t y = int32_t(std::floor(top - half - 1)); y <= int32_t(std::ceil(bottom + half));
         ++y)
        for (int32_t x = int32_t(std::floor(left - half - 1));
             x <= int32_t(std::ceil(right + half)); ++x) {
            if (!Inside(x, y)) continue;
            const KitPoint p = {float(x) + 0.5f, float(y) + 0.5f};
            float d = 1e9f;
            // Taking the nearest segment and blending once keeps translucent strokes from getting
            // denser where segments meet.
            for (size_t i = 0; i < segments; ++i)
                d = std::min(d, SegmentDistance(p, pts[i], pts[(i + 1) % pts.size()]));
            // Fades over one pixel centred on the stroke's edge: at width 2, a distance of 0.5 is
            // fully covered, 1 is half covered and 1.5 is not covered.
            Blend(x, y, argb, Clamp01(half - d + 0.5f));
        }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, uint32_t argb) {
    if (rx <= 0.0f || ry <= 0.0f) return;
    const float r = std::min(rx, ry);
    for (int32_t y = int32_t(std::floor(cy - ry - 1)); y <= int32_t(std::ceil(cy + ry)); ++y)
        for (int32_t x = int32_t(std::floor(cx - rx - 1)); x <= int32_t(std::ceil(cx + rx)); ++x) {
            if (!Inside(x, y)) continue;
            const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            const float k = std::sqrt(dx * dx + dy * dy);
            // k is 1 on the outline, so (1 - k) times the smaller radius is the distance to the
            // edge in pixels. That is exact for a circle and an approximation for other ellipses.
            Blend(x, y, argb, Clamp01((1.0f - k) * r + 0.5f));
        }
}

void Canvas::StrokeCircle(float cx, float cy, float r, float width, uint32_t argb) {
    const float half = width * 0.5f, outer = r + half + 1.0f;
    for (int32_t y = int32_t(std::floor(cy - outer)); y <= int32_t(std::ceil(cy + outer)); ++y)
        for (int32_t x = int32_t(std::floor(cx - outer)); x <= int32_t(std::ceil(cx + outer));
             ++x) {
            if (!Inside(x, y)) continue;
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            // Distance from the pixel's centre to the ring's middle line, the same inside and
            // outside the circle.
            const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - r);
            Blend(x, y, argb, Clamp01(half - d + 0.5f));
        }
}

void Canvas::LinearGradient(KitPoint from, KitPoint to, uint32_t c0, uint32_t c1) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len2 = dx * dx + dy * dy;
    for (int32_t y = m_clip.y; y < m_clip.y + m_clip.h; ++y)
        for (int32_t x = m_clip.x; x < m_clip.x + m_clip.w; ++x) {
            // Position of the pixel along from-to, with 0 at from and 1 at to. KitMix clamps it,
            // so the end colours continue past both points; coinciding points give c0 everywhere.
            const float t =
                len2 > 0.0f
                    ? ((float(x) + 0.5f - from.x) * dx + (float(y) + 0.5f - from.y) * dy) / len2
                    : 0.0f;
            Blend(x, y, KitMix(c0, c1, t), 1.0f);
        }
}

void Canvas::RadialGradient(float cx, float cy, float r, uint32_t inner, uint32_t outer) {
    if (r <= 0.0f) return;
    for (int32_t y = int32_t(std::floor(cy - r - 1)); y <= int32_t(std::ceil(cy + r)); ++y)
        for (int32_t x = int32_t(std::floor(cx - r - 1)); x <= int32_t(std::ceil(cx + r)); ++x) {
            if (!Inside(x, y)) continue;
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The colour follows the distance from the centre, while the coverage softens the rim
            // over one pixel.
            Blend(x, y, KitMix(inner, outer, d / r), Clamp01(r - d + 0.5f));
        }
}

void Canvas::Glow(float cx, float cy, float rx, float ry, uint32_t core, uint32_t halo) {
    if (rx <= 0.0f || ry <= 0.0f) return;
    for (int32_t y = int32_t(std::floor(cy - ry)); y <= int32_t(std::ceil(cy + ry)); ++y)
        for (int32_t x = int32_t(std::floor(cx - rx)); x <= int32_t(std::ceil(cx + rx)); ++x) {
            if (!Inside(x, y)) continue;
            const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) continue;
            const float fall = (1.0f - d) * (1.0f - d);
            // The colour reaches pure halo at d = 1 / 2.2, about 0.45, while the strength falls to
            // zero only at d = 1. At d = 0.5 the pixel gets halo at 0.25 * 1.6 = 0.4 coverage;
            // close to the centre the product exceeds 1 and Blend caps it.
            const uint32_t c = KitMix(halo, core, Clamp01(1.0f - d * 2.2f));
            Blend(x, y, c, fall * 1.6f);
        }
}

void Canvas::Noise(float cell, uint32_t seed, uint32_t low, uint32_t high, int32_t octaves) {
    const float step = cell > 0.0f ? cell : 1.0f;
    for (int32_t y = m_clip.y; y < m_clip.y + m_clip.h; ++y)
        for (int32_t x = m_clip.x; x < m_clip.x + m_clip.w; ++x) {
            // Sampled in image coordinates, so moving the clip uncovers another part of the same
            // pattern instead of shifting it.
            const float n = KitFractalNoise(float(x) / step, float(y) / step, seed, octaves);
            Blend(x, y, KitMix(low, high, n), 1.0f);
        }
}

void Canvas::ShadeSilhouette(float strength) {
    const int32_t w = m_clip.w, h = m_clip.h;
    if (w < 3 || h < 3) return;
    // Height: the alpha blurred over a radius that grows with the silhouette's size.
    const int32_t radius = std::max(1, std::min(w, h) / 10);
    std::vector<float> alpha(size_t(w) * size_t(h)), rows(alpha.size()), height(alpha.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            alpha[size_t(y * w + x)] = float(Channel(At(m_clip.x + x, m_clip.y + y), 24)) / 255.0f;
    // The box blur runs along rows first and then along columns, which equals a square blur at far
    // fewer reads. Coordinates are clamped at the clip's edge, repeating the outermost pixels.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float s = 0.0f;
            for (int32_t k = -radius; k <= radius; ++k)
                s += alpha[size_t(y * w + std::clamp(x + k, 0, w - 1))];
            rows[size_t(y * w + x)] = s / float(2 * radius + 1);
        }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float s = 0.0f;
            for (int32_t k = -radius; k <= radius; ++k)
                s += rows[size_t(std::clamp(y + k, 0, h - 1) * w + x)];
            height[size_t(y * w + x)] = s / float(2 * radius + 1);
        }
    // The slopes need a neighbour on each side, so the outermost pixels of the clip are not
    // shaded.
    for (int32_t y = 1; y < h - 1; ++y)
        for (int32_t x = 1; x < w - 1; ++x) {
            if (alpha[size_t(y * w + x)] <= 0.0f) continue;
            const float gx = height[size_t(y * w + x + 1)] - height[size_t(y * w + x - 1)];
            const float gy = height[size_t((y + 1) * w + x)] - height[size_t((y - 1) * w + x)];
            // Height rising towards the lower right is a slope facing the upper left.
            const float facing = (gx + gy) * float(radius) * 0.5f;
            const float across = (float(x) / float(w) + float(y) / float(h)) * 0.5f;
            // Flat areas still get a gradual light: with strength 1 the factor is 1.25 at the
            // upper left, 1 in the middle and near 0.75 at the lower right. Slopes add to that or
            // take from it.
            const float f = (1.0f + strength * (facing + 0.25f - 0.5f * across));
            uint32_t& p = Ref(m_clip.x + x, m_clip.y + y);
            // The limits keep steep slopes from going black or burning out, and KitScale leaves
            // alpha alone, so the silhouette keeps its shape.
            p = KitScale(p, std::clamp(f, 0.35f, 1.8f));
        }
}

// y is the top of the line, and x its left end or, when centred, its middle. A glyph that cannot
// be fetched returns false, with the glyphs before it already drawn.
bool Canvas::Text(float x, float y, int32_t height, const std::string& text, uint32_t argb,
                  bool centred) {
    KitFont font(height, kTextFace, false);
    plat::TEXTMETRICA tm{};
    if (!font.Ok() || !plat::GetTextMetricsA(font.Dc(), &tm)) return false;
    std::vector<uint8_t> levels;
    plat::GLYPHMETRICS gm{};
    if (centred) {
        float width = 0.0f;
        for (unsigned char c : text)
            if (KitGlyphLevels(font.Dc(), c, &gm, &levels)) width += float(gm.gmCellIncX);
        x -= width * 0.5f;
    }
    const float alpha = float(Channel(argb, 24)) / 255.0f;
    int32_t pen = int32_t(std::lround(x));
    for (unsigned char c : text) {
        if (!KitGlyphLevels(font.Dc(), c, &gm, &levels)) return false;
        // Glyph rows are padded to a multiple of four bytes, so a glyph 5 wide has rows of 8.
        const uint32_t pitch = (gm.gmBlackBoxX + 3u) & ~3u;
        const int32_t gx0 = pen + gm.gmptGlyphOrigin.x;
        // The ascent leads from the top of the line down to the baseline, and the glyph's origin
        // counts upwards from there.
        const int32_t gy0 = int32_t(std::lround(y)) + tm.tmAscent - gm.gmptGlyphOrigin.y;
        // A glyph without pixels, such as a space, only moves the pen.
        if (!levels.empty())
            for (uint32_t gy = 0; gy < gm.gmBlackBoxY; ++gy)
                for (uint32_t gx = 0; gx < gm.gmBlackBoxX; ++gx) {
                    const float level = float(std::min<uint32_t>(levels[gy * pitch + gx], 64));
                    Blend(gx0 + int32_t(gx), gy0 + int32_t(gy), argb, level / 64.0f * alpha);
                }
        pen += gm.gmCellIncX;
    }
    return true;
}

void Canvas::BleedEdges(int32_t passes) {
    for (int32_t pass = 0; pass < passes; ++pass) {
        // Each pass reads the old pixels and writes to a copy, so colour spreads exactly one pixel
        // a pass whatever the scan direction.
        std::vector<uint32_t> next = m_img->pixels;
        for (int32_t y = m_clip.y; y < m_clip.y + m_clip.h; ++y)
            for (int32_t x = m_clip.x; x < m_clip.x + m_clip.w; ++x) {
                if (Channel(At(x, y), 24) != 0) continue;
                uint32_t sum[3] = {0, 0, 0}, n = 0;
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        if (!Inside(x + dx, y + dy)) continue;
                        const uint32_t c = At(x + dx, y + dy);
                        // Drawn texels, or texels an earlier pass has coloured.
                        if (Channel(c, 24) == 0 && (c & 0xFFFFFFu) == 0) continue;
                        for (int32_t i = 0; i < 3; ++i)
                            sum[i] += Channel(c, 16 - 8 * i);
                        ++n;
                    }
                // The average goes in with alpha 0, so the pixel stays invisible, but filtered
                // sampling at the edge picks up a matching colour instead of black. With no
                // coloured neighbour the pixel is left as it is, which also avoids dividing by
                // zero.
                if (n)
                    next[size_t(y) * m_img->width + size_t(x)] =
                        KitArgb(0, sum[0] / n, sum[1] / n, sum[2] / n);
            }
        m_img->pixels.swap(next);
    }
}

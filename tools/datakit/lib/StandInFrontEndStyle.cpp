/*
 * Draws the shared shapes of the front-end pictures straight onto a Canvas, from plain text and
 * panels up to busts, craft and landscapes. The boxed shapes first shrink their rectangle with
 * Inside, then lay filled outlines from dark to bright, with lettering last so nothing covers it.
 * Words are sized by measuring the text with StyleTextWidth, while StyleFittedWords renders them
 * apart and resamples them. Functions that narrow the canvas clip save it first and put it back,
 * so a caller's clip survives the call. Character colours come from the ship styles where a body
 * path is listed and from a fixed hue otherwise.
 */
#include "tools/datakit/lib/StandInFrontEndStyle.h"

#include "tools/datakit/lib/KitFont.h"
#include "tools/datakit/lib/StandInStyles.h"
#include "tools/datakit/lib/StandInTalkLines.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// StyleTextWidth measures with this face, so the sizes StyleWords picks fit only as long as
// Canvas::Text draws with the same one.
constexpr const char* kFace = "DejaVu Sans";
// Capitals of the face stand this far below the text's top and are this tall, in cell
// heights.
constexpr float kCapTop = 0.17f, kCapHeight = 0.63f;

// Eight points, clockwise from the left end of the top edge, with c the length cut off along both
// sides of a corner. For 0, 0, 10, 6 and c = 2 they run (2,0), (8,0), (10,2), (10,4), (8,6),
// (2,6), (0,4), (0,2). Keep c under half the shorter side, or the points cross over.
std::vector<KitPoint> CutCorners(float x0, float y0, float x1, float y1, float c) {
    return {{x0 + c, y0}, {x1 - c, y0}, {x1, y0 + c}, {x1, y1 - c},
            {x1 - c, y1}, {x0 + c, y1}, {x0, y1 - c}, {x0, y0 + c}};
}

// The rectangle's inside: one texel free on the left and at the top, two on the right and
// at the bottom, where a cell's UVs stop a texel short.
struct Area {
    float x0, y0, x1, y1;
};
// A rectangle at 10, 20 of 30 by 16 gives 11, 21 to 38, 34, so each extent is three less than the
// rectangle's. Below three texels the extent turns negative, which is why the callers test the
// size before drawing.
Area Inside(const KitRect& r) {
    return {float(r.x) + 1.0f, float(r.y) + 1.0f, float(r.x + r.w) - 2.0f, float(r.y + r.h) - 2.0f};
}

// The non-playable characters' hues, the playable ones' ship skins.
constexpr uint32_t kHues[10] = {0,           0xFF3AA86Au, 0,           0xFF9A4AC8u, 0xFFC8A03Au,
                                0xFF3AA8B8u, 0xFFC83A8Au, 0xFF7A8A3Au, 0,           0xFF5A5AD8u};
// Indexed by character, in step with kHues: an entry with a path has hue 0 there, and a null entry
// has a real hue. Change the two tables together.
const char* const kBodies[10] = {"common/varo_data/k3_pva00",
                                 nullptr,
                                 "common/zaline_data/k3_pza00",
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "common/ospel_data/k3_pos00",
                                 nullptr};

} // namespace

// Adds up the advances byte by byte; a glyph that cannot be fetched adds nothing. The font is
// opened anew on each call, so measuring in a loop has a cost.
float StyleTextWidth(int32_t px, const std::string& text) {
    KitFont font(px, kFace, false);
    // Without the font a rough average advance stands in: five letters at 32 come to 0.62 * 32 * 5
    // = 99.2.
    if (!font.Ok()) return 0.62f * float(px) * float(text.size());
    float width = 0.0f;
    plat::GLYPHMETRICS gm{};
    std::vector<uint8_t> levels;
    for (unsigned char c : text)
        if (KitGlyphLevels(font.Dc(), c, &gm, &levels)) width += float(gm.gmCellIncX);
    return width;
}

// Picks the largest size whose capitals fit the height and whose advance fits the width, then
// draws the dark copies and the ink over them.
void StyleWords(Canvas& canvas, const KitRect& r, const std::string& text, uint32_t ink,
                int32_t maxPx, bool left) {
    if (text.empty() || r.w < 6 || r.h < 6) return;
    const Area a = Inside(r);
    // The allowance leaves room for the dark edge, which reaches outside the letters.
    const float w = a.x1 - a.x0 - 2.0f, h = a.y1 - a.y0 - 1.0f;
    // Sized by the capitals, not the whole cell: a rectangle 20 high leaves h = 16, and 16 / 0.63
    // gives 25. The cell's blank top may therefore stand above the rectangle.
    int32_t px = int32_t(h / kCapHeight);
    if (maxPx > 0) px = std::min(px, maxPx);
    const float at32 = StyleTextWidth(32, text);
    // Width grows nearly in proportion to size, so one measurement at 32 gives a close first
    // guess.
    if (at32 > 0.0f) px = std::min(px, int32_t(w * 32.0f / at32));
    // Advances are rounded at each size, so the scaled guess can still be slightly too wide;
    // measure again and step down until it fits or 6 is reached.
    while (px > 6 && StyleTextWidth(px, text) > w)
        --px;
    // Text that would need a size under 6 is left out altogether.
    if (px < 6) return;
    const float cy = (a.y0 + a.y1) * 0.5f;
    // Puts the middle of the capitals on the rectangle's middle. With size 25 and cy = 9.5 the
    // offset is 25 * 0.485, about 12.1, so the text starts at -3 and its capitals at about 1.
    // Rounding keeps the text on whole texels.
    const float y = std::round(cy - float(px) * (kCapTop + kCapHeight * 0.5f));
    const float x = left ? a.x0 + 1.0f : std::round((a.x0 + a.x1) * 0.5f);
    const float e = px >= 24 ? 2.0f : 1.0f;
    // Eight shifted copies make the edge; the ink must follow them or it would be covered.
    for (auto [dx, dy] : {std::pair{-e, 0.0f},
                          {e, 0.0f},
                          {0.0f, -e},
                          {0.0f, e},
                          {-e, -e},
                          {e, e},
                          {e, -e},
                          {-e, e}})
        canvas.Text(x + dx, y + dy, px, text, kStyleEdge, !left);
    canvas.Text(x, y, px, text, ink, !left);
}

// Scales width and height independently, so the letters take the rectangle's proportions.
void StyleFittedWords(Canvas& canvas, const KitRect& r, const std::string& text, uint32_t top,
                      uint32_t bottom) {
    const Area a = Inside(r);
    // The ink's box, one texel inside the area for the edge round it.
    const int32_t x0 = int32_t(a.x0) + 1, y0 = int32_t(a.y0) + 1;
    // A rectangle 20 wide at 0 gives x0 = 2 and w = 15: ink on 2 to 16, edge on 1 to 17.
    const int32_t w = int32_t(a.x1) - 1 - x0, h = int32_t(a.y1) - 1 - y0;
    if (text.empty() || w < 3 || h < 3) return;
    // The words drawn large on their own, then boxed down onto the ink's box.
    constexpr int32_t kPx = 64;
    // The extra 8 leaves a margin of 4 round the text, which is drawn at 4, 4.
    plat::Image big = KitBlankImage(uint32_t(StyleTextWidth(kPx, text)) + 8, kPx + 8, 0u);
    Canvas words(&big);
    if (!words.Text(4.0f, 4.0f, kPx, text, 0xFFFFFFFFu, false)) return;
    // The bounds start inside out, so the first inked texel sets them all; if they stay that way,
    // as for a text of spaces, nothing is drawn.
    int32_t bx0 = int32_t(big.width), by0 = int32_t(big.height), bx1 = -1, by1 = -1;
    for (int32_t y = 0; y < int32_t(big.height); ++y)
        for (int32_t x = 0; x < int32_t(big.width); ++x)
            if (words.At(x, y) >> 24) {
                bx0 = std::min(bx0, x), by0 = std::min(by0, y);
                bx1 = std::max(bx1, x), by1 = std::max(by1, y);
            }
    if (bx1 < bx0) return;
    // Source texels per target texel; below 1 the text is being enlarged.
    const float sx = float(bx1 - bx0 + 1) / float(w), sy = float(by1 - by0 + 1) / float(h);
    std::vector<float> cover(size_t(w) * size_t(h), 0.0f);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Both ends are included, so a target texel averages at least one source texel even
            // when enlarging. With a scale of 2.5, x = 1 averages columns 2 to 5; with 0.4 it
            // reads column 0 alone. The last box would run one past the ink and is held back by
            // the min below.
            const int32_t u0 = bx0 + int32_t(float(x) * sx), u1 = bx0 + int32_t(float(x + 1) * sx);
            const int32_t v0 = by0 + int32_t(float(y) * sy), v1 = by0 + int32_t(float(y + 1) * sy);
            float sum = 0.0f;
            int32_t n = 0;
            for (int32_t v = v0; v <= std::min(v1, by1); ++v)
                for (int32_t u = u0; u <= std::min(u1, bx1); ++u, ++n)
                    sum += float(words.At(u, v) >> 24) / 255.0f;
            cover[size_t(y) * size_t(w) + size_t(x)] = n ? sum / float(n) : 0.0f;
        }
    // Zero outside the box lets the edge pass look beyond the ink's border.
    const auto at = [&](int32_t x, int32_t y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : cover[size_t(y) * size_t(w) + size_t(x)];
    };
    // Starts at -1 and ends at w and h, so the edge gets its ring of one texel outside the ink.
    for (int32_t y = -1; y <= h; ++y)
        for (int32_t x = -1; x <= w; ++x) {
            float edge = 0.0f;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    edge = std::max(edge, at(x + dx, y + dy));
            // The strongest of the nine neighbours, raised by half so faint letter borders still
            // get a firm edge: 0.5 becomes 0.75, and from about 0.67 it is full.
            canvas.Blend(x0 + x, y0 + y, kStyleEdge, std::min(1.0f, edge * 1.5f));
        }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            canvas.Blend(x0 + x, y0 + y, KitMix(top, bottom, (float(y) + 0.5f) / float(h)),
                         at(x, y));
}

// Lays a dark outer plate, the fill inset by 1.5, a highlight over the upper half and the rim on
// top.
void StylePanel(Canvas& canvas, const KitRect& r, uint32_t fill, uint32_t rim) {
    const Area a = Inside(r);
    if (a.x1 - a.x0 < 4 || a.y1 - a.y0 < 4) return;
    // Small panels get smaller cuts: 100 by 20 leaves 97 by 17, so c is min(8, 19.4, 5.1) = 5.1.
    const float c = std::min({8.0f, (a.x1 - a.x0) * 0.2f, (a.y1 - a.y0) * 0.3f});
    const KitRect old = canvas.Clip();
    canvas.FillPolygon(CutCorners(a.x0, a.y0, a.x1, a.y1, c), KitScale(rim, 0.5f));
    // The fill's gradient laid through the inner outline only.
    const std::vector<KitPoint> inner =
        CutCorners(a.x0 + 1.5f, a.y0 + 1.5f, a.x1 - 1.5f, a.y1 - 1.5f, std::max(1.0f, c - 1.0f));
    canvas.FillPolygon(inner, KitScale(fill, 0.7f));
    // The gradient has no outline of its own, so the clip bounds it. It fades to alpha 0 at
    // mid-height and leaves no visible step there.
    canvas.SetClip({r.x + 3, r.y + 3, std::max(1, r.w - 7), std::max(1, (r.h - 7) / 2)});
    canvas.LinearGradient({0, a.y0}, {0, (a.y0 + a.y1) * 0.5f},
                          KitAlpha(KitScale(fill, 1.5f), 0x60), KitAlpha(fill, 0));
    // Restored before the stroke, or the rim's lower half would be cut away.
    canvas.SetClip(old);
    canvas.StrokePolygon(inner, 1.0f, rim);
}

void StyleFrame(Canvas& canvas, const KitRect& r, uint32_t rim) {
    const Area a = Inside(r);
    if (a.x1 - a.x0 < 4 || a.y1 - a.y0 < 4) return;
    const float c = std::min({10.0f, (a.x1 - a.x0) * 0.2f, (a.y1 - a.y0) * 0.3f});
    const std::vector<KitPoint> outline = CutCorners(a.x0 + 1, a.y0 + 1, a.x1 - 1, a.y1 - 1, c);
    canvas.FillPolygon(outline, 0xFF0A1634u);
    // A wide dim stroke under a thin bright one gives the rim a soft border.
    canvas.StrokePolygon(outline, 3.0f, KitAlpha(KitScale(rim, 0.5f), 0xC0));
    canvas.StrokePolygon(outline, 1.2f, rim);
    // Brighter marks on the corners.
    const float m = std::min(24.0f, (a.x1 - a.x0) * 0.25f);
    // The signs point inward from each corner, so one path serves all four. With c = 10 and m = 24
    // the top left mark runs from 34 along the top to 10, across the cut, then down to 22.
    for (auto [x, y, sx, sy] : {std::tuple{a.x0 + 1, a.y0 + 1, 1.0f, 1.0f},
                                {a.x1 - 1, a.y0 + 1, -1.0f, 1.0f},
                                {a.x0 + 1, a.y1 - 1, 1.0f, -1.0f},
                                {a.x1 - 1, a.y1 - 1, -1.0f, -1.0f}})
        canvas.StrokePolygon(
            {{x + sx * (c + m), y}, {x + sx * c, y}, {x, y + sy * c}, {x, y + sy * (c + m * 0.5f)}},
            2.0f, 0xFFFFFFFFu, false);
}

// The bevel is three nested plates: dark at the edge, bright 1.5 in, the plain colour 3.5 in. The
// lettering rectangle is smaller still, so a badge under 12 wide or 10 high stays blank.
void StyleBadge(Canvas& canvas, const KitRect& r, const std::string& text, uint32_t colour) {
    const Area a = Inside(r);
    if (a.x1 - a.x0 < 4 || a.y1 - a.y0 < 4) return;
    const float c = std::min((a.x1 - a.x0), (a.y1 - a.y0)) * 0.28f;
    canvas.FillPolygon(CutCorners(a.x0, a.y0, a.x1, a.y1, c), KitScale(colour, 0.4f));
    canvas.FillPolygon(CutCorners(a.x0 + 1.5f, a.y0 + 1.5f, a.x1 - 1.5f, a.y1 - 1.5f, c - 0.6f),
                       KitScale(colour, 1.35f));
    canvas.FillPolygon(
        CutCorners(a.x0 + 3.5f, a.y0 + 3.5f, a.x1 - 3.5f, a.y1 - 3.5f, std::max(1.0f, c - 1.5f)),
        colour);
    canvas.Glow((a.x0 + a.x1) * 0.45f, a.y0 + (a.y1 - a.y0) * 0.3f, (a.x1 - a.x0) * 0.45f,
                (a.y1 - a.y0) * 0.3f, 0x50FFFFFFu, 0x00FFFFFFu);
    StyleWords(canvas, {r.x + 3, r.y + 2, r.w - 6, r.h - 4}, text, kStyleInk);
}

// Every part is measured in s and hung from the area's bottom edge, back to front. The shoulders
// reach 2.9 s to each side: in an area 100 wide and 200 high s is 27, so they span 78 either way.
// The caller's clip is what holds them to the area.
void StyleBust(Canvas& canvas, const KitRect& area, uint32_t colour, uint32_t accent) {
    const float w = float(area.w), h = float(area.h);
    const float cx = float(area.x) + w * 0.5f, bottom = float(area.y + area.h);
    // The head's size follows the narrower of width and height, so a tall area gets a
    // bust, not a stretched one.
    const float s = std::min(w * 0.27f, h * 0.16f);
    const float headY = bottom - h * 0.1f - s * 4.4f;
    const uint32_t suit = KitScale(colour, 0.85f), dark = KitScale(colour, 0.45f);
    // A pale skin, far from the warm reds the craft and fire show in.
    const uint32_t skin = 0xFFE8DCD4u, hair = KitScale(colour, 0.35f);
    // Shoulders and chest, a collar in the accent.
    const float neck = headY + s * 0.95f, shoulder = headY + s * 1.75f;
    canvas.FillPolygon({{cx - s * 2.9f, bottom},
                        {cx - s * 2.6f, shoulder + s * 0.6f},
                        {cx - s * 1.7f, shoulder},
                        {cx + s * 1.7f, shoulder},
                        {cx + s * 2.6f, shoulder + s * 0.6f},
                        {cx + s * 2.9f, bottom}},
                       suit);
    canvas.FillPolygon({{cx - s * 0.36f, neck},
                        {cx + s * 0.36f, neck},
                        {cx + s * 0.42f, shoulder + s * 0.2f},
                        {cx - s * 0.42f, shoulder + s * 0.2f}},
                       KitScale(skin, 0.85f));
    // An outer and an inner V form the collar band; its tip at 1.6 s is where the seam below
    // begins.
    canvas.FillPolygon({{cx - s * 1.1f, shoulder - s * 0.05f},
                        {cx, shoulder + s * 1.1f},
                        {cx + s * 1.1f, shoulder - s * 0.05f},
                        {cx + s * 0.8f, shoulder + s * 0.4f},
                        {cx, shoulder + s * 1.6f},
                        {cx - s * 0.8f, shoulder + s * 0.4f}},
                       accent);
    // A badge on the chest and a seam down the suit.
    canvas.FillCircle(cx + s * 1.35f, shoulder + s * 1.2f, s * 0.3f, accent);
    canvas.FillPolygon({{cx - s * 0.06f, shoulder + s * 1.6f},
                        {cx + s * 0.06f, shoulder + s * 1.6f},
                        {cx + s * 0.06f, bottom},
                        {cx - s * 0.06f, bottom}},
                       dark);
    // Head: hair behind, face, eyes, fringe.
    canvas.FillEllipse(cx, headY - s * 0.1f, s * 1.08f, s * 1.2f, hair);
    // Smaller than the hair behind it, so a border of hair remains round the face.
    canvas.FillEllipse(cx, headY + s * 0.12f, s * 0.86f, s * 1.05f, skin);
    // Eyes in the accent's colour with a glint, brows above them.
    for (float side : {-1.0f, 1.0f}) {
        const float ex = cx + side * s * 0.36f, ey = headY + s * 0.12f;
        canvas.FillEllipse(ex, ey, s * 0.2f, s * 0.13f, 0xFFFFFFFFu);
        canvas.FillEllipse(ex + side * s * 0.02f, ey, s * 0.11f, s * 0.12f,
                           KitScale(KitMix(accent, colour, 0.5f), 0.6f));
        // Not mirrored by side: both glints sit on the left, matching the light.
        canvas.FillCircle(ex - s * 0.04f, ey - s * 0.04f, s * 0.035f, 0xFFFFFFFFu);
        canvas.FillPolygon({{ex - s * 0.24f, ey - s * 0.2f},
                            {ex + s * 0.24f, ey - s * 0.24f},
                            {ex + s * 0.24f, ey - s * 0.18f},
                            {ex - s * 0.24f, ey - s * 0.14f}},
                           hair);
    }
    // Its lowest points, 0.2 s above headY, stay clear of the brows, which reach 0.12 s above it.
    canvas.FillPolygon({{cx - s * 1.08f, headY - s * 0.2f},
                        {cx - s * 0.9f, headY - s * 1.05f},
                        {cx, headY - s * 1.32f},
                        {cx + s * 0.9f, headY - s * 1.05f},
                        {cx + s * 1.08f, headY - s * 0.2f},
                        {cx + s * 0.5f, headY - s * 0.55f},
                        {cx - s * 0.2f, headY - s * 0.35f}},
                       hair);
    canvas.FillEllipse(cx, headY + s * 0.68f, s * 0.2f, s * 0.055f, 0xFF9A6A8Au);
    // Light from the upper left over the whole figure, alpha kept.
    const KitRect old = canvas.Clip();
    // Intersects the caller's clip with the area by hand, so the shading touches neither what lies
    // outside the area nor what the caller has masked; an empty overlap is skipped.
    const int32_t x0 = std::max(old.x, area.x), y0 = std::max(old.y, area.y);
    const int32_t x1 = std::min(old.x + old.w, area.x + area.w),
                  y1 = std::min(old.y + old.h, area.y + area.h);
    if (x1 > x0 && y1 > y0) {
        canvas.SetClip({x0, y0, x1 - x0, y1 - y0});
        canvas.ShadeSilhouette(0.5f);
        canvas.SetClip(old);
    }
}

void StyleBustOver(Canvas& canvas, const KitRect& area, uint32_t colour, uint32_t accent) {
    // As large as the canvas, so the bust keeps the same coordinates, and fully transparent, so
    // the shading finds nothing but the figure.
    plat::Image layer = KitBlankImage(uint32_t(canvas.Width()), uint32_t(canvas.Height()), 0u);
    Canvas figure(&layer);
    const KitRect clip = canvas.Clip();
    figure.SetClip(clip);
    StyleBust(figure, area, colour, accent);
    // The layer is indexed directly from the clip, so the clip must lie within the canvas. Each
    // texel's own alpha decides how much backdrop shows.
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x)
            canvas.Blend(x, y, layer.pixels[size_t(y) * layer.width + size_t(x)], 1.0f);
}

// For a length of 40, l is 20 and w is 18: the nose is 20 above the centre and the wingtips 18 to
// each side. The exhaust glow goes first so the hull covers its upper part.
void StyleCraft(Canvas& canvas, float cx, float cy, float length, uint32_t colour,
                uint32_t accent) {
    const float l = length * 0.5f, w = length * 0.45f;
    canvas.Glow(cx, cy + l * 1.05f, w * 0.35f, l * 0.35f, 0xE0FFF0C0u, KitAlpha(accent, 0));
    canvas.FillPolygon({{cx, cy - l},
                        {cx + w * 0.22f, cy - l * 0.2f},
                        {cx + w, cy + l * 0.45f},
                        {cx + w, cy + l * 0.7f},
                        {cx + w * 0.3f, cy + l * 0.55f},
                        {cx + w * 0.25f, cy + l * 0.9f},
                        {cx - w * 0.25f, cy + l * 0.9f},
                        {cx - w * 0.3f, cy + l * 0.55f},
                        {cx - w, cy + l * 0.7f},
                        {cx - w, cy + l * 0.45f},
                        {cx - w * 0.22f, cy - l * 0.2f}},
                       colour);
    canvas.FillEllipse(cx, cy - l * 0.25f, w * 0.12f, l * 0.22f, KitMix(accent, 0xFFFFFFFFu, 0.3f));
    for (float side : {-1.0f, 1.0f})
        canvas.FillPolygon({{cx + side * w * 0.55f, cy + l * 0.35f},
                            {cx + side * w * 0.95f, cy + l * 0.55f},
                            {cx + side * w * 0.95f, cy + l * 0.65f},
                            {cx + side * w * 0.55f, cy + l * 0.5f}},
                           accent);
}

// The sky and ground are painted under separate clips, then the road and haze go over the join.
// The rectangle needs a width above zero, as the patches are placed modulo it, and the horizon
// should fall inside its height. The same seed gives the same scene.
void StyleScene(Canvas& canvas, const KitRect& r, float horizon, uint32_t sky, uint32_t ground,
                uint32_t seed) {
    const KitRect old = canvas.Clip();
    const float top = float(r.y), hy = float(r.y) + horizon, bottom = float(r.y + r.h);
    // The extra row runs under the ground's first row, so a fractional horizon leaves no gap.
    canvas.SetClip({r.x, r.y, r.w, int32_t(horizon) + 1});
    canvas.LinearGradient({0, top}, {0, hy}, KitScale(sky, 0.35f), KitMix(sky, 0xFFFFFFFFu, 0.55f));
    canvas.Noise(64.0f, seed, 0x00FFFFFFu, 0x40FFFFFFu, 3);
    canvas.SetClip({r.x, int32_t(hy), r.w, r.h - int32_t(horizon)});
    canvas.LinearGradient({0, hy}, {0, bottom}, KitMix(ground, sky, 0.4f), KitScale(ground, 0.8f));
    // Another seed than the sky's, so the ground does not repeat its pattern.
    canvas.Noise(24.0f, seed + 7u, 0x00000000u, 0x50000000u, 3);
    // Soft fields and woods that grow towards the viewer, and a road to the horizon.
    const float cx = float(r.x) + float(r.w) * 0.6f;
    for (int32_t i = 0; i < 10; ++i) {
        // Squaring t crowds the patches near the horizon, as distance would: the first lies 0.8%
        // of the way down, the last 83%.
        const float t = float(i + 1) / 11.0f, y = hy + (bottom - hy) * t * t;
        // Steps of 173 wrapped at the width scatter the patches: with seed 5 and width 256 they
        // start at 5, 178 and 95.
        const float x = float(r.x) + float((i * 173 + int32_t(seed)) % r.w);
        canvas.Glow(x, y, float(r.w) * (0.05f + 0.2f * t), (bottom - hy) * 0.04f * (1 + 3 * t),
                    i % 2 ? 0x50183010u : 0x40FFFFC0u, 0x00183010u);
    }
    canvas.FillPolygon({{cx - 2.0f, hy},
                        {cx + 2.0f, hy},
                        {cx + float(r.w) * 0.16f, bottom},
                        {cx - float(r.w) * 0.12f, bottom}},
                       0xC0B8A890u);
    // The haze straddles the horizon, so it needs the caller's clip back.
    canvas.SetClip(old);
    canvas.Glow(float(r.x) + float(r.w) * 0.5f, hy, float(r.w) * 0.7f, float(r.h) * 0.06f,
                0x70FFFFF0u, 0x00FFFFF0u);
}

// Speakers are numbered one above characters: character 0 asks for speaker 1.
std::string StyleCharacterName(int32_t character) {
    return StandInTalkSpeakerName(character + 1);
}

// Numbers outside 0 to 9 give grey, and the test must come before the tables are indexed.
uint32_t StyleCharacterColour(int32_t character) {
    if (character < 0 || character > 9) return 0xFF808080u;
    if (kBodies[character])
        if (const StandInStyle* s = FindStandInStyle(kBodies[character], 0)) return s->colour;
    return kHues[character];
}

// Without a ship style the trim is the character's own colour taken 60% towards white; a number
// out of range thus gets a light grey.
uint32_t StyleCharacterAccent(int32_t character) {
    if (character >= 0 && character <= 9 && kBodies[character])
        if (const StandInStyle* s = FindStandInStyle(kBodies[character], 0)) return s->accent;
    return KitMix(StyleCharacterColour(character), 0xFFFFFFFFu, 0.6f);
}

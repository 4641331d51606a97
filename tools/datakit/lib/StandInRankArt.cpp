/*
 * Paints the ranking texture in two steps that are joined only by label text. RankArtCells lists
 * each cut cell's rectangle with a label from Label, and PaintRankArt reads that label back to
 * pick a painter and, through IndexOf, its number. A label changed on one side must therefore be
 * changed on the other. PaintRankArt clips to a cell before calling its painter, and the painters
 * rely on that to stay off the neighbouring cells. The frame strip belongs to neither pack, so it
 * is painted directly, without a label.
 */
#include "tools/datakit/lib/StandInRankArt.h"

#include "tools/datakit/lib/StandInRankCells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t kInk = 0xFFFFFFFFu, kEdge = 0xFF101830u;
// A hue a character; the second side wears it lighter.
constexpr uint32_t kCharacterColours[10] = {0xFF3A68C8u, 0xFFC84A3Au, 0xFF3AA86Au, 0xFF9A4AC8u,
                                            0xFFC8A03Au, 0xFF3AA8B8u, 0xFFC83A8Au, 0xFF7A8A3Au,
                                            0xFFD0703Au, 0xFF5A5AD8u};

// The character captions' names, in the browser's order of characters 1, 2, 3, 5, 6, 0, 9,
// 7, 8, 4.
constexpr const char* kCaptionNames[10] = {"TEMO", "ZALINE", "GORSEN", "WESSA", "DOV",
                                           "VARO", "LORKAV", "TERUVI", "OSPEL", "PLINT"};

// Neither argument is range-checked: item must be below 42 for pack 2 and below 20 otherwise, and
// a pack other than 2 is read as pack 1.
std::string Label(int32_t pack, int32_t item) {
    if (pack == 2) {
        if (item < 2) return "BACKGROUND";
        // Portrait items come in pairs that share an index, the even one full width and the odd
        // one narrower: item 4 gives "PORTRAIT 11" and item 5 "DUET 11".
        const int32_t p = kRankPortraitOfItem[item];
        return std::string(item % 2 ? "DUET " : "PORTRAIT ") + std::to_string(p);
    }
    static const char* const kFixed[10] = {"EMBLEM", "2 PLAYERS", "BADGE 0", "BADGE 1", "MARK 0",
                                           "MARK 1", "EASY",      "RANKING", "NORMAL",  "EXTREAM"};
    return item < 10 ? kFixed[item] : kCaptionNames[item - 10];
}

// Reads the number after the last space, so "DUET 11" gives 11. Without a space, npos + 1 wraps to
// 0 and the whole label is parsed, which gives 0 for a plain word.
int32_t IndexOf(const std::string& label) {
    return std::atoi(label.c_str() + label.find_last_of(' ') + 1);
}

float Cx(const KitRect& r) {
    return float(r.x) + float(r.w) * 0.5f;
}
float Cy(const KitRect& r) {
    return float(r.y) + float(r.h) * 0.5f;
}

// The row's band: light in the middle, fading to nothing at both ends and edges, so the
// row's colour tints it and the labels read over it.
void Background(Canvas& canvas, const KitRect& r) {
    // The gradient is given no rectangle, only its end points, so it is the caller's clip that
    // confines it to the band.
    canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, 0xA0A0A8B8u, 0x70505868u);
    canvas.Glow(Cx(r), Cy(r), float(r.w) * 0.5f, float(r.h) * 0.5f, 0x50FFFFFFu, 0x10FFFFFFu);
    for (float y : {float(r.y) + 3.0f, float(r.y + r.h) - 5.0f})
        canvas.FillPolygon({{float(r.x) + 20, y},
                            {float(r.x + r.w) - 20, y},
                            {float(r.x + r.w) - 20, y + 1.5f},
                            {float(r.x) + 20, y + 1.5f}},
                           0xC0E0E8F0u);
}

// A head and shoulders in the character's colour in a round-cornered frame.
void Portrait(Canvas& canvas, const KitRect& r, int32_t index, bool duet) {
    // Both sides share ten hues: index 13 takes colour 3, scaled by 1.35 to set it apart from
    // index 3.
    const uint32_t c = KitScale(kCharacterColours[index % 10], index >= 10 ? 1.35f : 1.0f);
    const float x0 = float(r.x) + 1, y0 = float(r.y) + 1, x1 = float(r.x + r.w) - 2,
                y1 = float(r.y + r.h) - 2;
    canvas.FillPolygon({{x0 + 4, y0},
                        {x1 - 4, y0},
                        {x1, y0 + 4},
                        {x1, y1 - 4},
                        {x1 - 4, y1},
                        {x0 + 4, y1},
                        {x0, y1 - 4},
                        {x0, y0 + 4}},
                       0xFFE0E0E8u);
    // Narrowing the clip leaves one texel of the pale frame showing on each side while the
    // backdrop and shoulders are drawn; the shoulders deliberately run past the bottom edge.
    canvas.SetClip({r.x + 2, r.y + 2, r.w - 5, r.h - 5});
    canvas.LinearGradient({0, y0}, {0, y1}, KitScale(c, 0.5f), KitScale(c, 0.25f));
    // Only the figure narrows for a duet, not its frame: in a 44-texel cell w falls from 44 to
    // 35.2, and the head's half-width s from 8.8 to about 7.
    const float cx = Cx(r), w = float(r.w) * (duet ? 0.8f : 1.0f);
    const float head = float(r.y) + float(r.h) * 0.4f, s = w * 0.2f;
    canvas.FillPolygon({{cx - w * 0.42f, y1 + 1},
                        {cx - w * 0.3f, head + s * 1.5f},
                        {cx + w * 0.3f, head + s * 1.5f},
                        {cx + w * 0.42f, y1 + 1}},
                       c);
    canvas.FillEllipse(cx, head, s, s * 1.2f, c);
    canvas.Glow(cx - s * 0.3f, head - s * 0.4f, s * 0.6f, s * 0.5f, 0x70FFFFFFu, 0x00FFFFFFu);
    canvas.SetClip(r);
}

// A medal: a gold disc for the first side, silver-blue for the second, a star on it.
void Badge(Canvas& canvas, const KitRect& r, int32_t variant, bool spare) {
    const float cx = Cx(r), cy = Cy(r), rad = float(std::min(r.w, r.h)) * 0.5f - 2.0f;
    const uint32_t light = variant ? 0xFFC8D8F0u : 0xFFF0D070u;
    const uint32_t dark = variant ? 0xFF506888u : 0xFF8A5A10u;
    canvas.FillCircle(cx, cy, rad, dark);
    canvas.RadialGradient(cx - rad * 0.25f, cy - rad * 0.25f, rad * 0.85f, light,
                          KitMix(light, dark, 0.5f));
    if (spare) return;
    std::vector<KitPoint> star;
    for (int32_t i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart and starting straight up, alternate between the outer and
        // inner radius to make five tips. A 32-texel cell has rad 14, so they lie 8.4 and 3.5
        // texels from the centre.
        const float a = -1.5707963f + float(i) * 0.6283185f, k = i % 2 ? 0.25f : 0.6f;
        star.push_back({cx + std::cos(a) * rad * k, cy + std::sin(a) * rad * k});
    }
    canvas.FillPolygon(star, KitScale(dark, 0.8f));
}

// A shield with a chevron, beside a character caption.
void Emblem(Canvas& canvas, const KitRect& r) {
    const float x0 = float(r.x) + 3, x1 = float(r.x + r.w) - 4, y0 = float(r.y) + 3,
                y1 = float(r.y + r.h) - 4, cx = Cx(r);
    canvas.FillPolygon(
        {{x0, y0}, {x1, y0}, {x1, y0 + (y1 - y0) * 0.55f}, {cx, y1}, {x0, y0 + (y1 - y0) * 0.55f}},
        0xFFE0E8F0u);
    canvas.FillPolygon({{x0 + 3, y0 + 3},
                        {x1 - 3, y0 + 3},
                        {x1 - 3, y0 + (y1 - y0) * 0.53f},
                        {cx, y1 - 4},
                        {x0 + 3, y0 + (y1 - y0) * 0.53f}},
                       0xFF2A4A8Au);
    // The chevron uses fixed texel offsets while the shield follows the cell. In the 48-texel cell
    // its lowest point is y0 + 28, above the inner shield's tip at y0 + 37; a much smaller cell
    // would need new offsets.
    canvas.FillPolygon({{x0 + 7, y0 + 12},
                        {cx, y0 + 22},
                        {x1 - 7, y0 + 12},
                        {x1 - 7, y0 + 18},
                        {cx, y0 + 28},
                        {x0 + 7, y0 + 18}},
                       0xFFF0D070u);
}

// A caption's word, white with a dark edge over a soft glow, filling the cell's height.
void Word(Canvas& canvas, const KitRect& r, const std::string& word, uint32_t glow) {
    const float cx = Cx(r), cy = Cy(r);
    canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, 0xC0203050u, 0xC0101828u);
    // The outer colour keeps the glow's hue with zero alpha, so the glow fades out without
    // darkening.
    canvas.Glow(cx, cy, float(r.w) * 0.5f - 1.0f, float(r.h) * 0.5f - 1.0f, glow,
                glow & 0x00FFFFFFu);
    // Starts from the cell's height and shrinks until the estimated width, 0.62 of the size per
    // character, fits. "EXTREAM" in its 64 by 20 cell starts at 16 and stops at 13, about 56
    // texels against the 60 allowed. The size never goes below 7, so a longer word would be cut by
    // the clip.
    int32_t px = std::max(8, r.h - 4);
    while (px > 7 && 0.62f * float(px) * float(word.size()) > float(r.w - 4))
        --px;
    const float y = cy - float(px) * 0.62f;
    // The dark copies must come before the white word, which covers all but their rim.
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}})
        canvas.Text(cx + float(dx), y + float(dy), px, word, kEdge, true);
    canvas.Text(cx, y, px, word, kInk, true);
}

// The caption panel's frame: caps of a light rim over a dark plate, the middle plain.
void FrameStrip(Canvas& canvas) {
    // These bounds are literal because the strip is read straight from the texture, not through a
    // pack's cell. They lie clear of the packs' cells, the nearest of which start at x 32 beside
    // it and y 96 below.
    canvas.SetClip({0, 4, 23, 69});
    canvas.LinearGradient({0, 4}, {0, 72}, 0xE0304870u, 0xE0182438u);
    for (int32_t y : {4, 5, 70, 71})
        for (int32_t x = 0; x < 23; ++x)
            canvas.Blend(x, y, 0xFFC0D8F0u, 1.0f);
    for (int32_t x : {0, 1, 21, 22})
        for (int32_t y = 4; y < 72; ++y)
            canvas.Blend(x, y, 0xFFC0D8F0u, 1.0f);
}

} // namespace

std::vector<FrontEndArtCell> RankArtCells(const std::string&, uint32_t) {
    std::vector<FrontEndArtCell> out;
    for (int32_t i = 1; i < kRankPackItems2; ++i) // items 0 and 1 share one band
        out.push_back({RankPack2Cell(i), Label(2, i), false, false});
    for (int32_t i = 0; i < kRankPackItems1; ++i)
        out.push_back({RankPack1Cell(i), Label(1, i), false, false});
    return out;
}

// Expects labels as RankArtCells writes them. The strip is drawn even when the list is empty.
void PaintRankArt(Canvas& canvas, const std::vector<FrontEndArtCell>& cells) {
    FrameStrip(canvas);
    for (const FrontEndArtCell& c : cells) {
        const std::string& l = c.label;
        canvas.SetClip(c.rect);
        // The prefixes end in a space so that only numbered labels match. Labels that match no
        // test fall through to Word, which is how the captions are drawn, so a misspelt label
        // would appear as lettering.
        if (l == "BACKGROUND")
            Background(canvas, c.rect);
        else if (l.rfind("PORTRAIT ", 0) == 0 || l.rfind("DUET ", 0) == 0)
            Portrait(canvas, c.rect, IndexOf(l), l[0] == 'D');
        else if (l.rfind("BADGE ", 0) == 0 || l.rfind("MARK ", 0) == 0)
            Badge(canvas, c.rect, IndexOf(l) % 2, l[0] == 'M');
        else if (l == "EMBLEM")
            Emblem(canvas, c.rect);
        else if (l == "RANKING")
            Word(canvas, c.rect, l, 0xA0C08030u);
        else
            Word(canvas, c.rect, l, 0x90306CFFu);
    }
    // Lifts the last cell's clip so that the caller can draw on the whole canvas again.
    canvas.ResetClip();
}

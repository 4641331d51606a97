#include "tools/datakit/lib/StandInHudArt.h"

#include "Game/Core/HudCells.h"
#include "tools/datakit/lib/StandInGlyphs.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Colours are written with alpha in the top byte, then red, green and blue; kShadow is black at
// about three quarters opacity.
constexpr uint32_t kInk = 0xFFFFFFFFu, kEdge = 0xFF101828u, kShadow = 0xC0000000u;
// The sides' colours, as their stock (green, yellow) and life bars (blue, pink) have them.
constexpr uint32_t kSideStock[2] = {0xFF6FDF8Bu, 0xFFFAD857u};
constexpr uint32_t kSideLife[2] = {0xFF594EFCu, 0xFFFC5696u};
constexpr uint32_t kSidePlate[2] = {0xFF3C78E0u, 0xFFE0508Cu};
// Badge colours for kinds 2 to 8, warmer as the multiplier grows.
constexpr uint32_t kBadgeColours[7] = {0xFF40A0FFu, 0xFF40D0C0u, 0xFF60D060u, 0xFFD0D040u,
                                       0xFFFFA030u, 0xFFFF6040u, 0xFFFF40C0u};
// Portraits: the characters' colours, two a character (1P, 2P).
constexpr uint32_t kPortraitColours[10] = {0xFF3C6ED8u, 0xFFD84C6Eu, 0xFF48A860u, 0xFFA860C8u,
                                           0xFFD8A040u, 0xFF40B8C8u, 0xFF9A9AA8u, 0xFFC86040u,
                                           0xFF6E58D8u, 0xFF80B040u};

// The i-th word of a '|'-separated list.
std::string Word(const char* text, int32_t i) {
    // A null list counts as an empty one, so every index into it gives an empty word.
    std::string s = text ? text : "";
    // Each pass cuts one leading word: for "A|B|C" and i = 2 the rest is "B|C", then "C". Running
    // out of bars gives an empty word, not the last one again.
    for (; i > 0; --i) {
        const size_t bar = s.find('|');
        if (bar == std::string::npos) return "";
        s = s.substr(bar + 1);
    }
    // For the last word find() gives npos, and substr then keeps the whole rest.
    return s.substr(0, s.find('|'));
}

// Turns a fraction of the box's width into a canvas position: 0 is the left edge and 1 is r.x +
// r.w, one past the last column. Shapes given this way stretch with their cell.
float Fx(const KitRect& r, float t) {
    return float(r.x) + float(r.w) * t;
}
float Fy(const KitRect& r, float t) {
    return float(r.y) + float(r.h) * t;
}

// A word as large as fits, shadowed, centred in the box.
void Word(Canvas& canvas, const KitRect& r, const std::string& s, uint32_t colour) {
    // The width is estimated at 0.72 of the height per character, not measured. Five characters in
    // a 60 x 20 box start at 18 (64.8 wide, over the limit of 58) and settle at 16 (57.6).
    // Shrinking stops at 6, whatever the width.
    int32_t px = r.h - 2;
    while (px > 6 && 0.72f * float(px) * float(s.size()) > float(r.w - 2))
        --px;
    const float cx = Fx(r, 0.5f), y = float(r.y) + (float(r.h) - float(px)) * 0.5f - 1.0f;
    // The shadow goes first, one pixel right and down, so that the word covers most of it.
    canvas.Text(cx + 1, y + 1, px, s, kShadow, true);
    canvas.Text(cx, y, px, s, colour, true);
}

// The digit one of a narrow cell: a face's one squeezed into it reads as a bare bar with
// gaps beside it, so it is drawn wide for its cell: a flag, a stem and a foot across the
// whole cell, edged like the other digits.
void NarrowOne(Canvas& canvas, const KitRect& r, uint32_t colour) {
    // Stem, flag and foot, in that order; they overlap one another.
    const std::vector<std::vector<KitPoint>> parts = {
        {{Fx(r, 0.38f), Fy(r, 0.08f)},
         {Fx(r, 0.72f), Fy(r, 0.08f)},
         {Fx(r, 0.72f), Fy(r, 0.8f)},
         {Fx(r, 0.38f), Fy(r, 0.8f)}},
        {{Fx(r, 0.38f), Fy(r, 0.08f)},
         {Fx(r, 0.5f), Fy(r, 0.3f)},
         {Fx(r, 0.08f), Fy(r, 0.42f)},
         {Fx(r, 0.08f), Fy(r, 0.26f)}},
        {{Fx(r, 0.06f), Fy(r, 0.72f)},
         {Fx(r, 0.94f), Fy(r, 0.72f)},
         {Fx(r, 0.94f), Fy(r, 0.9f)},
         {Fx(r, 0.06f), Fy(r, 0.9f)}},
    };
    // All outlines are drawn before any fill. The fills then cover the edges that lie inside a
    // neighbouring part, and the three read as one shape.
    for (const std::vector<KitPoint>& part : parts)
        canvas.StrokePolygon(part, 2.0f, kEdge);
    for (const std::vector<KitPoint>& part : parts)
        canvas.FillPolygon(part, colour);
}

void Glyph(Canvas& canvas, const KitRect& r, char c, uint32_t colour) {
    // Narrow means a width below two thirds of the height: a 12 x 20 cell (36 < 40) gets the drawn
    // one, a 14 x 20 cell (42) the face's own.
    if (c == '1' && r.w * 3 < r.h * 2) return NarrowOne(canvas, r, colour);
    // The ink keeps one pixel free at the left and top and two at the right and bottom; the dark
    // edge lies inside this box.
    const KitRect ink = {r.x + 1, r.y + 1, r.w - 3, r.h - 3};
    PaintStandInGlyph(canvas, ink, {colour, kEdge, 0, 1, 0, uint8_t(c)}, true);
}

void Plate(Canvas& canvas, const KitRect& r, int32_t side, const std::string& name) {
    const uint32_t c = kSidePlate[side];
    // A slanted dark band with a bright rim in the side's colour, its name at the near end.
    const std::vector<KitPoint> band = {{Fx(r, 0.02f), Fy(r, 0.2f)},
                                        {Fx(r, 0.98f), Fy(r, 0.2f)},
                                        {Fx(r, 0.92f), Fy(r, 0.92f)},
                                        {Fx(r, 0.08f), Fy(r, 0.92f)}};
    canvas.FillPolygon(band, 0x90101828u);
    canvas.StrokePolygon(band, 1.5f, KitAlpha(c, 0xE0));
    // The bright strip lies over the top of the band, from 0.2 to 0.3 of the height, and its ends
    // follow the band's slant.
    canvas.FillPolygon({{Fx(r, 0.02f), Fy(r, 0.2f)},
                        {Fx(r, 0.98f), Fy(r, 0.2f)},
                        {Fx(r, 0.97f), Fy(r, 0.3f)},
                        {Fx(r, 0.03f), Fy(r, 0.3f)}},
                       KitAlpha(c, 0xC0));
    // The name gets the left sixth of the plate on both sides, starting a fifth of the way down
    // and half the plate high.
    const KitRect label = {r.x + 2, r.y, r.w / 6, r.h * 9 / 10};
    Word(canvas, {label.x, r.y + r.h / 5, label.w, r.h / 2}, name, KitScale(c, 1.6f));
}

// The fill is less than half opaque, so what lies behind the slot stays visible.
void Slot(Canvas& canvas, const KitRect& r) {
    const std::vector<KitPoint> box = {{Fx(r, 0.08f), Fy(r, 0.15f)},
                                       {Fx(r, 0.92f), Fy(r, 0.15f)},
                                       {Fx(r, 0.92f), Fy(r, 0.85f)},
                                       {Fx(r, 0.08f), Fy(r, 0.85f)}};
    canvas.FillPolygon(box, 0x70101828u);
    canvas.StrokePolygon(box, 1.0f, 0xA0C0C8D8u);
}

// Body, then tail block, then highlight. The tail ends 1.5 x 0.3 = 0.45 of the width right of the
// centre, which keeps it inside the cell.
void Bomb(Canvas& canvas, const KitRect& r, int32_t side) {
    const float cx = Fx(r, 0.5f), cy = Fy(r, 0.5f), rx = float(r.w) * 0.3f, ry = float(r.h) * 0.36f;
    canvas.FillEllipse(cx, cy, rx, ry, kSideStock[side]);
    canvas.FillPolygon({{cx + rx * 0.6f, cy - ry},
                        {cx + rx * 1.5f, cy - ry * 0.8f},
                        {cx + rx * 1.5f, cy + ry * 0.8f},
                        {cx + rx * 0.6f, cy + ry}},
                       KitScale(kSideStock[side], 0.6f));
    canvas.Glow(cx - rx * 0.35f, cy - ry * 0.35f, rx * 0.5f, ry * 0.45f, 0xC0FFFFFFu, 0x00FFFFFFu);
}

void Ship(Canvas& canvas, const KitRect& r, int32_t side) {
    // A small fighter seen from above, nose up, over the slot.
    const float cx = Fx(r, 0.5f);
    const uint32_t c = KitScale(kSideLife[side], 1.25f);
    canvas.FillPolygon({{cx, Fy(r, 0.1f)},
                        {cx + float(r.w) * 0.36f, Fy(r, 0.85f)},
                        {cx, Fy(r, 0.65f)},
                        {cx - float(r.w) * 0.36f, Fy(r, 0.85f)}},
                       c);
    // Shading comes after the hull and before the canopy, so the canopy keeps its plain white.
    canvas.ShadeSilhouette(0.5f);
    canvas.FillEllipse(cx, Fy(r, 0.42f), float(r.w) * 0.05f, float(r.h) * 0.16f, 0xE0FFFFFFu);
}

void Portrait(Canvas& canvas, const KitRect& r, int32_t index) {
    // Two neighbouring cells share a colour: indexes 6 and 7 both take entry 3. The remainder
    // keeps larger indexes inside the table.
    const uint32_t c = kPortraitColours[(index / 2) % 10];
    canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, KitScale(c, 1.3f),
                          KitScale(c, 0.45f));
    // At 0.3 the figure is darker than the background's darkest end, 0.45, so its outline shows
    // all the way down.
    const uint32_t figure = KitScale(c, 0.3f);
    const float cx = Fx(r, 0.5f);
    canvas.FillPolygon({{Fx(r, 0.18f), Fy(r, 1.0f)},
                        {Fx(r, 0.3f), Fy(r, 0.62f)},
                        {Fx(r, 0.7f), Fy(r, 0.62f)},
                        {Fx(r, 0.82f), Fy(r, 1.0f)}},
                       figure);
    // Both radii come from the height, so the head keeps its shape in a cell of any width.
    canvas.FillEllipse(cx, Fy(r, 0.38f), float(r.h) * 0.2f, float(r.h) * 0.24f, figure);
    canvas.StrokePolygon({{float(r.x) + 0.5f, float(r.y) + 0.5f},
                          {float(r.x + r.w) - 1.5f, float(r.y) + 0.5f},
                          {float(r.x + r.w) - 1.5f, float(r.y + r.h) - 1.5f},
                          {float(r.x) + 0.5f, float(r.y + r.h) - 1.5f}},
                         1.0f, 0xFFFFFFFFu);
}

// The tension gauge: the outer frame a dark case with a hot rim, the inner one a thin
// bright outline the bar shows through.
void Frame(Canvas& canvas, const KitRect& r, bool outer) {
    const std::vector<KitPoint> box = {{float(r.x) + 1, float(r.y) + 1},
                                       {float(r.x + r.w) - 2, float(r.y) + 1},
                                       {float(r.x + r.w) - 2, float(r.y + r.h) - 2},
                                       {float(r.x) + 1, float(r.y + r.h) - 2}};
    // The outer frame also gets a bright strip five pixels wide at its left end. Its width is in
    // pixels, so it does not grow with the cell.
    if (outer) {
        canvas.StrokePolygon(box, 2.0f, 0xFFFF7040u);
        canvas.FillPolygon({{float(r.x) + 2, float(r.y) + 2},
                            {float(r.x) + 7, float(r.y) + 2},
                            {float(r.x) + 7, float(r.y + r.h) - 3},
                            {float(r.x) + 2, float(r.y + r.h) - 3}},
                           0xE0FFE080u);
    } else {
        canvas.StrokePolygon(box, 1.5f, 0xF0FFFFFFu);
    }
}

void Badge(Canvas& canvas, const KitRect& r, int32_t kind, bool large) {
    // kind is the multiplier itself. Kinds 2 to 8 map to entries 0 to 6, and the clamp holds
    // others at the nearest end, while the text still shows the real number.
    const uint32_t c = kBadgeColours[std::clamp(kind - 2, 0, 6)];
    const float cx = Fx(r, 0.5f), cy = Fy(r, 0.5f);
    // The shorter side sets the radius, so the badge stays round: a 40 x 50 cell gives 18.4, and
    // from that a text height of 19.
    const float rad = float(std::min(r.w, r.h)) * 0.46f;
    canvas.RadialGradient(cx, cy, rad, KitScale(c, 1.4f), KitAlpha(KitScale(c, 0.7f), 0xE0));
    canvas.StrokeCircle(cx, cy, rad - 1.0f, large ? 2.5f : 1.5f, 0xFFFFFFFFu);
    const int32_t px = int32_t(rad * 1.05f);
    const std::string text = "x" + std::to_string(kind);
    const float y = cy - float(px) * 0.6f;
    canvas.Text(cx + 1, y + 1, px, text, 0xFF000000u, true);
    canvas.Text(cx, y, px, text, kInk, true);
}

// The gauge frame's ends: top and bottom edges and the outer side, the middle of the frame
// stretched from the columns between them.
void Cap(Canvas& canvas, const KitRect& r, bool left) {
    const uint32_t c = 0xFFF0E8FFu;
    // Each edge is a bright row with a dark one under it, drawn over the cell's full width so that
    // it meets the stretched middle without a gap.
    for (int32_t x = r.x; x < r.x + r.w; ++x)
        for (int32_t y : {r.y + 1, r.y + r.h - 3}) {
            canvas.Blend(x, y, c, 1.0f);
            canvas.Blend(x, y + 1, 0x80302040u, 1.0f);
        }
    // Just the outer side gets an upright, two columns wide; the inner side stays open towards the
    // middle. For a right end 20 wide at x = 0 these are columns 17 and 18.
    const int32_t edge = left ? r.x + 1 : r.x + r.w - 3;
    for (int32_t y = r.y + 1; y < r.y + r.h - 2; ++y) {
        canvas.Blend(edge, y, c, 1.0f);
        canvas.Blend(edge + 1, y, c, 1.0f);
    }
}

void Banner(Canvas& canvas, const KitRect& r, const std::string& word) {
    // The glow's radii are half the box, so it fades out at the cell's borders, and it must come
    // before the word.
    canvas.Glow(Fx(r, 0.5f), Fy(r, 0.5f), float(r.w) * 0.5f, float(r.h) * 0.5f, 0xC0801020u,
                0x00400810u);
    Word(canvas, r, word, 0xFFFFD040u);
}

} // namespace

// Of the paint only the code is used; the colours come from this file. A number that belongs to no
// run leaves the canvas untouched.
void PaintStandInHudPiece(Canvas& canvas, const KitRect& cell, const StandInPaint& p) {
    const int32_t i = int32_t(p.code);
    const HudCellRun* run = HudCellRunOf(i);
    if (!run) return;
    // The position within the run, read differently by role: a character of the text, a side, a
    // portrait, or first against second piece. In a run starting at 40, code 43 gives 3.
    const int32_t k = i - run->first;
    switch (run->role) {
    case kHudRoleDigit:
        // A digit run's text needs one character per cell, since k indexes it directly.
        Glyph(canvas, cell, run->text[k], run->first == kHudLargeDigit ? kInk : 0xFFFFF4C0u);
        break;
    case kHudRolePlate:
        Plate(canvas, cell, k, Word(run->text, k));
        break;
    case kHudRoleCaption:
        // A caption takes the run's whole text; plates and banners take the k-th word of theirs.
        Word(canvas, cell, run->text, 0xFFE8F0FFu);
        break;
    case kHudRoleSlot:
        Slot(canvas, cell);
        break;
    case kHudRoleBomb:
        Bomb(canvas, cell, k);
        break;
    case kHudRoleShip:
        Ship(canvas, cell, k);
        break;
    case kHudRolePortrait:
        Portrait(canvas, cell, k);
        break;
    case kHudRoleFrame:
        Frame(canvas, cell, k == 0);
        break;
    case kHudRoleBadge:
        // The first badge of a run stands for x2, hence the offset.
        Badge(canvas, cell, k + 2, run->first == kHudLargeBadge);
        break;
    case kHudRoleCap:
        Cap(canvas, cell, k == 0);
        break;
    case kHudRoleBanner:
        Banner(canvas, cell, Word(run->text, k));
        break;
    }
}

std::vector<KitRect> StandInHudCells(uint32_t hudImage) {
    std::vector<KitRect> out;
    for (const HudCellRun& run : HudCellRuns)
        for (int32_t i = run.first; i < run.first + run.count; ++i)
            if (uint32_t(run.image) == hudImage) {
                const CellRect& r = HudCellRects[i];
                // Positions go to the nearest pixel but sizes are rounded up, so a fractional size
                // loses no pixel: x 10.4 with width 15.2 becomes 10 and 16.
                out.push_back({int32_t(std::lround(r.x)), int32_t(std::lround(r.y)),
                               int32_t(std::ceil(r.w)), int32_t(std::ceil(r.h))});
            }
    return out;
}

// Loops and filter must stay the same as in StandInHudCells: entry n here is the number of the
// cell whose rectangle is entry n there.
std::vector<uint32_t> StandInHudCodes(uint32_t hudImage) {
    std::vector<uint32_t> out;
    for (const HudCellRun& run : HudCellRuns)
        for (int32_t i = run.first; i < run.first + run.count; ++i)
            if (uint32_t(run.image) == hudImage) out.push_back(uint32_t(i));
    return out;
}

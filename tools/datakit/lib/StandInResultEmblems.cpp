/*
 * Draws one small symbol onto a canvas out of filled and stroked shapes, chosen by an enum value.
 * The measurements are mostly fractions of r, half the requested size, taken from the centre with
 * y growing downward, so a symbol scales as a whole. Within a case the order of calls matters,
 * because later shapes cover earlier ones. Nothing is kept between calls, and a value outside the
 * enum draws nothing.
 */
#include "tools/datakit/lib/StandInResultEmblems.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// A ring of `n` points about (cx, cy) from angle a0 to a1 (radians, clockwise from up).
std::vector<KitPoint> Arc(float cx, float cy, float r, float a0, float a1, int32_t n) {
    // Both ends are included, so n steps give n + 1 points: 16 gives 17. n must be above zero,
    // since it divides. Sine for x and minus cosine for y put angle 0 at the top.
    std::vector<KitPoint> pts;
    for (int32_t i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(n);
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return pts;
}

} // namespace

void PaintResultEmblem(Canvas& c, float cx, float cy, float size, ResultEmblem emblem,
                       uint32_t colour) {
    // The floor keeps strokes visible on tiny emblems: it holds up to size 10, while size 32 gives
    // r = 16 and a line of 3.84.
    const float r = size * 0.5f, line = std::max(1.2f, size * 0.12f);
    const uint32_t dark = KitScale(colour, 0.45f);
    switch (emblem) {
    case ResultEmblem::Clock:
        // Half a line is taken off the radius so that the stroke's outer edge, not its middle,
        // lies at r.
        c.StrokeCircle(cx, cy, r - line * 0.5f, line, colour);
        c.StrokePolygon({{cx, cy - r * 0.6f}, {cx, cy}, {cx + r * 0.45f, cy}}, line, colour, false);
        break;
    case ResultEmblem::Gem:
        c.FillPolygon({{cx - r * 0.5f, cy - r * 0.7f},
                       {cx + r * 0.5f, cy - r * 0.7f},
                       {cx + r, cy - r * 0.15f},
                       {cx, cy + r},
                       {cx - r, cy - r * 0.15f}},
                      colour);
        c.StrokePolygon({{cx - r, cy - r * 0.15f}, {cx + r, cy - r * 0.15f}}, 1.0f, dark, false);
        break;
    case ResultEmblem::Burst:
        c.FillPolygon(KitStar(cx, cy, r, r * 0.45f, 8, 0.0f), colour);
        // Smaller than the star's inner radius of 0.45 r, so a coloured border stays around the
        // dark core.
        c.FillCircle(cx, cy, r * 0.3f, dark);
        break;
    case ResultEmblem::Crosshair:
        c.StrokeCircle(cx, cy, r * 0.7f, line, colour);
        // Only the first entry names std::pair: the list's type is deduced from it and the bare
        // braces convert. Each tick runs from 0.35 r to r and so crosses the ring at 0.7 r.
        for (const auto& [dx, dy] :
             {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}})
            c.StrokePolygon(
                {{cx + dx * r * 0.35f, cy + dy * r * 0.35f}, {cx + dx * r, cy + dy * r}}, line,
                colour, false);
        break;
    case ResultEmblem::Shield:
        c.FillPolygon({{cx - r * 0.85f, cy - r * 0.8f},
                       {cx + r * 0.85f, cy - r * 0.8f},
                       {cx + r * 0.8f, cy + r * 0.1f},
                       {cx, cy + r},
                       {cx - r * 0.8f, cy + r * 0.1f}},
                      colour);
        // A crack across it.
        c.StrokePolygon({{cx - r * 0.2f, cy - r * 0.8f},
                         {cx + r * 0.15f, cy - r * 0.2f},
                         {cx - r * 0.15f, cy + r * 0.2f},
                         {cx + r * 0.1f, cy + r * 0.7f}},
                        1.0f, dark, false);
        break;
    // The braces are needed: without them later case labels would jump past the initialised
    // locals.
    case ResultEmblem::Again: {
        // Runs clockwise from 0.5 radians right of the top to 0.2 left of it, leaving a gap of
        // 0.7. The arrowhead is placed on the first point, so changing the start angle moves it
        // too, but does not turn it.
        const std::vector<KitPoint> arc = Arc(cx, cy, r * 0.7f, 0.5f, 2.0f * kPi - 0.2f, 16);
        c.StrokePolygon(arc, line, colour, false);
        const KitPoint tip = arc.front();
        c.FillPolygon({{tip.x - r * 0.45f, tip.y - r * 0.35f},
                       {tip.x + r * 0.3f, tip.y - r * 0.5f},
                       {tip.x + r * 0.05f, tip.y + r * 0.3f}},
                      colour);
        break;
    }
    case ResultEmblem::Star:
        c.FillPolygon(KitStar(cx, cy + r * 0.08f, r, r * 0.42f, 5, 0.0f), colour);
        break;
    case ResultEmblem::Coin:
        c.FillCircle(cx, cy, r * 0.9f, colour);
        c.StrokeCircle(cx, cy, r * 0.55f, 1.0f, dark);
        break;
    case ResultEmblem::Flag:
        c.StrokePolygon({{cx - r * 0.6f, cy + r}, {cx - r * 0.6f, cy - r}}, line, colour, false);
        c.FillPolygon(
            {{cx - r * 0.6f, cy - r}, {cx + r, cy - r * 0.55f}, {cx - r * 0.6f, cy - r * 0.05f}},
            colour);
        break;
    case ResultEmblem::Bomb:
        c.FillCircle(cx - r * 0.1f, cy + r * 0.15f, r * 0.75f, colour);
        // The fuse starts about 0.71 r from the body's centre, just inside its 0.75 r radius, so
        // no gap shows.
        c.StrokePolygon({{cx + r * 0.35f, cy - r * 0.4f}, {cx + r * 0.75f, cy - r * 0.85f}}, line,
                        colour, false);
        // The spark has its own fixed colour, whatever the caller passes.
        c.FillCircle(cx + r * 0.8f, cy - r * 0.9f, r * 0.2f, 0xFFFFE070u);
        break;
    case ResultEmblem::Medal:
        c.FillPolygon({{cx - r * 0.55f, cy - r},
                       {cx - r * 0.1f, cy - r},
                       {cx + r * 0.1f, cy - r * 0.2f},
                       {cx - r * 0.3f, cy - r * 0.2f}},
                      dark);
        c.FillPolygon({{cx + r * 0.55f, cy - r},
                       {cx + r * 0.1f, cy - r},
                       {cx - r * 0.1f, cy - r * 0.2f},
                       {cx + r * 0.3f, cy - r * 0.2f}},
                      dark);
        // Drawn after both ribbons so that it covers the middle of their lower ends, where they
        // cross.
        c.FillCircle(cx, cy + r * 0.35f, r * 0.6f, colour);
        break;
    case ResultEmblem::Wings:
        // The sign mirrors one outline about cx, which also reverses the order of its points.
        for (float side : {-1.0f, 1.0f})
            c.FillPolygon({{cx + side * r * 0.1f, cy + r * 0.35f},
                           {cx + side * r * 0.15f, cy - r * 0.2f},
                           {cx + side * r, cy - r * 0.85f},
                           {cx + side * r * 0.9f, cy - r * 0.3f},
                           {cx + side * r * 0.7f, cy - r * 0.25f},
                           {cx + side * r * 0.75f, cy + r * 0.1f},
                           {cx + side * r * 0.5f, cy + r * 0.1f},
                           {cx + side * r * 0.5f, cy + r * 0.45f}},
                          colour);
        c.FillCircle(cx, cy + r * 0.15f, r * 0.25f, colour);
        break;
    }
}

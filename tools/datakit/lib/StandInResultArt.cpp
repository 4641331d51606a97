#include "tools/datakit/lib/StandInResultArt.h"

#include "tools/datakit/lib/StandInFrontEndStyle.h"
#include "tools/datakit/lib/StandInSelectArt.h"

#include <algorithm>

namespace {

// The game result's rows, as its headings name them.
constexpr const char* kGameRows[10] = {
    "DAMAGE TIMES",   "CONTINUE",  "GOT COINS", "REACHED STAGE", "x8 ACTION",
    "x8 BOSS KILLED", "BOMB USED", "SCORE",     "STAGE RESULT",  "YOUR TITLE & CLASS"};
// The stage result's rows.
constexpr const char* kStageRows[7] = {"TIME BONUS",     "GOT ITEMS BONUS", "x8 ACTION BONUS",
                                       "BOSS x8 KILLED", "DAMAGE TIMES",    "CONTINUE",
                                       "SCORE"};
constexpr const char* kPanels[2] = {"STAGE GRADE", "RATING"};
// Grades and classes share their letters: 0 best to 7, 8 to 15 the same after a continue.
constexpr const char* kLetters[16] = {"SS",  "S",  "A",  "B",  "C",  "D",  "E",  "F",
                                      "-SS", "-S", "-A", "-B", "-C", "-D", "-E", "-F"};
constexpr const char* kGradeNames[16] = {
    "GREAT",       "SUPER SPECIAL", "SPLENDID",  "GOOD",         "FAIR",       "NORMAL",
    "KEEP TRYING", "ROOKIE",        "BRAVE TRY", "HARD WORKER",  "PERSISTENT", "DETERMINED",
    "STEADY",      "PATIENT",       "OK",        "NEVER GIVE UP"};
// The titles 1 to 11 of the director's mode.
constexpr const char* kTitles[11] = {"ACE OF ACES",   "SKY KNIGHT", "STORM RIDER", "IRON WING",
                                     "STAR HUNTER",   "FALCON",     "THUNDERBOLT", "GUARDIAN",
                                     "SHOOTING STAR", "DAREDEVIL",  "LEGEND"};
// A class's colour: gold, silver, then hues down to grey; dimmer after a continue.
constexpr uint32_t kClassColours[8] = {0xFFD8A020u, 0xFF98A8C0u, 0xFFC84030u, 0xFFD07020u,
                                       0xFF40A050u, 0xFF3090A0u, 0xFF4060C0u, 0xFF707078u};

const char* At(const char* const* table, int32_t count, int32_t i) {
    return table[std::clamp(i, 0, count - 1)];
}

// A row's caption: a band darkening to the right, a rule beneath, the words at its left.
void RowCaption(Canvas& canvas, const KitRect& r, const char* words) {
    canvas.LinearGradient({float(r.x), 0}, {float(r.x + r.w), 0}, 0xFF24487Cu, 0xFF0C1830u);
    canvas.FillPolygon({{float(r.x), float(r.y + r.h) - 3.0f},
                        {float(r.x + r.w), float(r.y + r.h) - 3.0f},
                        {float(r.x + r.w), float(r.y + r.h) - 2.0f},
                        {float(r.x), float(r.y + r.h) - 2.0f}},
                       0xFF00A0D8u);
    StyleWords(canvas, {r.x + 2, r.y, r.w - 4, r.h - 1}, words, kStyleInk, 0, true);
}

void GaugeMark(Canvas& canvas, const KitRect& r, int32_t n) {
    const float x0 = float(r.x) + 1, x1 = float(r.x + r.w) - 2, y0 = float(r.y) + 1,
                y1 = float(r.y + r.h) - 2, cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    if (n == 3) { // the tip's knob
        canvas.FillCircle(cx, cy, (x1 - x0) * 0.5f, 0xFFFFFFFFu);
        return;
    }
    if (n == 2) { // the tip's pointer
        canvas.FillPolygon({{x0, y0}, {x1, y0}, {x1, cy}, {cx, y1}, {x0, cy}}, kStyleHeading);
        StyleWords(canvas, {r.x, r.y, r.w, r.h / 2 + 2}, "NOW", kStyleEdge);
        return;
    }
    // The two ends: a bracket facing the gauge.
    const float in = n == 0 ? x1 : x0, out = n == 0 ? x0 + 4 : x1 - 4;
    canvas.StrokePolygon({{in, y0}, {out, y0}, {out, y1}, {in, y1}}, 2.0f, kStyleRim, false);
    StyleWords(canvas, {r.x + (n == 0 ? 5 : 0), r.y, r.w - 5, r.h}, n == 0 ? "0" : "MAX",
               kStyleInk);
}

void PaintCell(Canvas& canvas, const FrontEndArtCell& cell) {
    const std::string role = FrontEndRoleOf(cell.label);
    const int32_t n = FrontEndNumberOf(cell.label);
    const KitRect& r = cell.rect;
    if (role == "ROW") {
        RowCaption(canvas, r, At(kGameRows, 10, n));
    } else if (role == "RESULT ROW") {
        RowCaption(canvas, r, At(kStageRows, 7, n));
    } else if (role == "PANEL") {
        StylePanel(canvas, r, 0xFF183060u, kStyleRim);
        StyleWords(canvas, {r.x + 2, r.y + 1, r.w - 4, r.h - 2}, At(kPanels, 2, n), kStyleHeading);
    } else if (role == "GRADE") {
        StyleBadge(canvas, r, At(kLetters, 16, n), n < 8 ? 0xFFC89020u : 0xFF707880u);
    } else if (role == "NAME") {
        StyleWords(canvas, r, At(kGradeNames, 16, n), kStyleInk);
    } else if (role == "CLASS") {
        const uint32_t c = kClassColours[std::clamp(n, 0, 15) % 8];
        StyleBadge(canvas, r, std::string("CLASS ") + At(kLetters, 16, n),
                   n < 8 ? c : KitScale(c, 0.7f));
    } else if (role == "TITLE") {
        StyleBadge(canvas, r, At(kTitles, 11, n - 1), 0xFF8A3AB8u);
    } else if (role == "MARK") {
        GaugeMark(canvas, r, n);
    } else if (role == "FRAME") {
        // The gauge's strip, stretched along the gauge: light rims round a dark groove.
        canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, 0xFFB8D0FFu, 0xFF3050A0u);
        canvas.SetClip({r.x, r.y + 3, r.w, std::max(1, r.h - 6)});
        canvas.Clear(0xFF081020u);
    } else if (role == "END") {
        canvas.FillPolygon({{float(r.x) + 1, float(r.y) + 1},
                            {float(r.x + r.w) - 8, float(r.y) + 1},
                            {float(r.x + r.w) - 2, float(r.y + r.h) * 0.5f + float(r.y) * 0.5f},
                            {float(r.x + r.w) - 8, float(r.y + r.h) - 2},
                            {float(r.x) + 1, float(r.y + r.h) - 2}},
                           kStyleRim);
    }
}

} // namespace

void PaintResultArt(Canvas& canvas, const std::vector<FrontEndArtCell>& cells) {
    PaintFrontEndBoxes(canvas, cells, PaintCell);
}

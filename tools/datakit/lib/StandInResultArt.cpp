#include "tools/datakit/lib/StandInResultArt.h"

#include "tools/datakit/lib/StandInFrontEndStyle.h"
#include "tools/datakit/lib/StandInResultEmblems.h"
#include "tools/datakit/lib/StandInSelectArt.h"

#include <algorithm>

namespace {

// The game result's rows' emblems, in the order of its headings ("DAMAGE TIMES",
// "CONTINUE", "GOT COINS", "REACHED STAGE", "x8 ACTION", "x8 BOSS KILLED", "BOMB USED",
// "SCORE", "STAGE RESULT", "YOUR TITLE & CLASS"), which the game writes itself.
constexpr ResultEmblem kGameRows[10] = {
    ResultEmblem::Shield, ResultEmblem::Again,     ResultEmblem::Coin, ResultEmblem::Flag,
    ResultEmblem::Burst,  ResultEmblem::Crosshair, ResultEmblem::Bomb, ResultEmblem::Star,
    ResultEmblem::Medal,  ResultEmblem::Wings};
// The stage result's: "TIME BONUS", "GOT ITEMS BONUS", "x8 ACTION BONUS", "BOSS x8
// KILLED", "DAMAGE TIMES", "CONTINUE", "SCORE".
constexpr ResultEmblem kStageRows[7] = {
    ResultEmblem::Clock,  ResultEmblem::Gem,   ResultEmblem::Burst, ResultEmblem::Crosshair,
    ResultEmblem::Shield, ResultEmblem::Again, ResultEmblem::Star};
constexpr const char* kPanels[2] = {"STAGE GRADE", "RATING"};
// Grades share their letters: 0 best to 7, 8 to 15 the same after a continue.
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

// Under a row's caption, which the game writes: a plate darkening to the right with a
// rule beneath it and the row's emblem at its left.
void RowPlate(Canvas& canvas, const KitRect& r, ResultEmblem emblem) {
    const float x0 = float(r.x), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
    canvas.LinearGradient({x0, 0}, {x1, 0}, 0xE024487Cu, 0x300C1830u);
    canvas.FillPolygon({{x0, y1 - 3.0f}, {x1, y1 - 3.0f}, {x1, y1 - 2.0f}, {x0, y1 - 2.0f}},
                       0xFF00A0D8u);
    const float size = float(r.h) - 4.0f;
    PaintResultEmblem(canvas, x0 + 3.0f + size * 0.5f, float(r.y) + 1.0f + size * 0.5f, size,
                      emblem, kStyleHeading);
}

// A class's insignia, above the class the game writes beneath it: a medal with a star
// between two wings, longer and with more feathers the better the class (four for SS and
// S down to one for E and F).
void ClassInsignia(Canvas& canvas, const KitRect& r, int32_t n) {
    const int32_t rank = std::clamp(n, 0, 15) % 8;
    const uint32_t colour = n < 8 ? kClassColours[rank] : KitScale(kClassColours[rank], 0.7f);
    const float cx = float(r.x) + float(r.w) * 0.5f, cy = float(r.y) + float(r.h) * 0.5f;
    const float m = float(r.h) * 0.42f;
    const int32_t feathers = 4 - rank / 2;
    const float span = m * 0.6f + 11.0f * float(feathers) + 6.0f;
    const uint32_t wing = KitMix(colour, 0xFFFFFFFFu, 0.35f);
    for (float side : {-1.0f, 1.0f}) {
        // From the medal up and out to the wing's tip, then back along the feathers' ends.
        std::vector<KitPoint> outline = {{cx + side * m * 0.5f, cy + m * 0.55f},
                                         {cx + side * m * 0.5f, cy - m * 0.45f},
                                         {cx + side * span, cy - m * 0.95f}};
        for (int32_t k = 0; k < feathers; ++k) {
            const float x = cx + side * (span - 11.0f * float(k));
            const float y = cy - m * 0.95f + 10.0f + 5.0f * float(k);
            outline.push_back({x - side * 2.0f, y});
            outline.push_back({x - side * 11.0f, y - 6.0f});
        }
        canvas.FillPolygon(outline, wing);
        for (int32_t k = 1; k < feathers; ++k) {
            const float x = cx + side * (span - 11.0f * float(k));
            const float y = cy - m * 0.95f + 4.0f + 5.0f * float(k);
            canvas.StrokePolygon({{x, y}, {cx + side * m * 0.6f, cy - m * 0.1f}}, 1.0f,
                                 KitScale(wing, 0.7f), false);
        }
    }
    canvas.ShadeSilhouette(0.6f);
    canvas.FillCircle(cx, cy, m, KitScale(colour, 0.45f));
    canvas.FillCircle(cx, cy, m - 1.5f, KitScale(colour, 1.3f));
    canvas.FillCircle(cx, cy, m - 3.0f, colour);
    canvas.FillPolygon(KitStar(cx, cy + 0.5f, m * 0.55f, m * 0.23f, 5, 0.0f), 0xFFFFF8E0u);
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
        RowPlate(canvas, r, kGameRows[std::clamp(n, 0, 9)]);
    } else if (role == "RESULT ROW") {
        RowPlate(canvas, r, kStageRows[std::clamp(n, 0, 6)]);
    } else if (role == "PANEL") {
        StylePanel(canvas, r, 0xFF183060u, kStyleRim);
        StyleWords(canvas, {r.x + 2, r.y + 1, r.w - 4, r.h - 2}, At(kPanels, 2, n), kStyleHeading);
    } else if (role == "GRADE") {
        // The letter as large as its cell, gold, or silver after a continue.
        if (n < 8)
            StyleFittedWords(canvas, r, At(kLetters, 16, n), 0xFFFFF4B0u, 0xFFD88A20u);
        else
            StyleFittedWords(canvas, r, At(kLetters, 16, n), 0xFFF0F4F8u, 0xFF8890A0u);
    } else if (role == "NAME") {
        StyleWords(canvas, r, At(kGradeNames, 16, n), kStyleInk);
    } else if (role == "CLASS") {
        ClassInsignia(canvas, r, n);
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

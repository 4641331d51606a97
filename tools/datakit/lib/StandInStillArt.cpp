#include "tools/datakit/lib/StandInStillArt.h"

#include "tools/datakit/lib/Canvas.h"
#include "tools/datakit/lib/StandInFrontEndStyle.h"

#include <algorithm>
#include <cmath>
#include <strings.h>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// A page of lines under a heading, on a framed panel over a dark blue field.
void Notice(Canvas& canvas, const KitRect& shown, const char* heading,
            const std::vector<const char*>& lines) {
    canvas.SetClip(shown);
    canvas.LinearGradient({0, 0}, {0, float(shown.h)}, 0xFF0A1030u, 0xFF1A2850u);
    const KitRect panel = {shown.w / 12, shown.h / 6, shown.w * 10 / 12, shown.h * 2 / 3};
    StylePanel(canvas, panel, 0xE0142048u, kStyleRim);
    canvas.SetClip(shown);
    const int32_t line = panel.h / int32_t(lines.size() + 3);
    StyleWords(canvas, {panel.x + 8, panel.y + line / 2, panel.w - 16, line * 3 / 2}, heading,
               kStyleHeading);
    // Every line at the size the longest allows.
    int32_t px = int32_t(float(line) * 0.75f / 0.63f);
    for (const char* l : lines)
        while (px > 8 && StyleTextWidth(px, l) > float(panel.w - 40))
            --px;
    for (size_t i = 0; i < lines.size(); ++i)
        StyleWords(canvas,
                   {panel.x + 16, panel.y + line * (2 + int32_t(i)), panel.w - 32, line * 3 / 4},
                   lines[i], kStyleInk, px);
    canvas.ResetClip();
}

// The engine's mark: a hexagon with a V cut through it, its name and what it is below.
void EngineLogo(Canvas& canvas, const KitRect& shown) {
    canvas.SetClip(shown);
    canvas.Clear(0xFF000000u);
    const float cx = float(shown.w) * 0.5f, cy = float(shown.h) * 0.4f, r = float(shown.w) * 0.24f;
    canvas.Glow(cx, cy, r * 1.8f, r * 1.8f, 0x60306CFFu, 0x00306CFFu);
    std::vector<KitPoint> hex, inner;
    for (int32_t k = 0; k < 6; ++k) {
        const float a = -kPi / 2.0f + float(k) * kPi / 3.0f;
        hex.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        inner.push_back({cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f});
    }
    canvas.FillPolygon(hex, 0xFF3C7CE8u);
    canvas.FillPolygon(inner, 0xFF0C1C40u);
    canvas.FillPolygon({{cx - r * 0.55f, cy - r * 0.45f},
                        {cx - r * 0.28f, cy - r * 0.45f},
                        {cx, cy + r * 0.2f},
                        {cx + r * 0.28f, cy - r * 0.45f},
                        {cx + r * 0.55f, cy - r * 0.45f},
                        {cx + r * 0.1f, cy + r * 0.58f},
                        {cx - r * 0.1f, cy + r * 0.58f}},
                       0xFFE8F0FFu);
    const int32_t w = shown.w;
    StyleWords(canvas, {w / 8, int32_t(cy + r * 1.3f), w * 3 / 4, shown.h / 9}, "VREK",
               0xFFE8F0FFu);
    StyleWords(canvas, {w / 6, int32_t(cy + r * 1.3f) + shown.h / 9, w * 2 / 3, shown.h / 22},
               "GAME ENGINE", 0xFF80A8E8u);
    canvas.ResetClip();
}

// The game's signature: its name over a craft climbing out of a glow.
void Signature(Canvas& canvas, const KitRect& shown) {
    canvas.SetClip(shown);
    canvas.LinearGradient({0, 0}, {0, float(shown.h)}, 0xFF000000u, 0xFF101830u);
    const float cx = float(shown.w) * 0.5f, cy = float(shown.h) * 0.42f;
    canvas.Glow(cx, cy + 40.0f, 200.0f, 120.0f, 0x80FF9040u, 0x00FF4020u);
    StyleCraft(canvas, cx, cy + 30.0f, 110.0f, 0xFF2CAAB8u, 0xFFE8FFF0u);
    StyleWords(canvas, {40, int32_t(cy) - 190, shown.w - 80, 110}, "VEL3", 0xFFFFE8B0u);
    StyleWords(canvas, {60, int32_t(cy) + 120, shown.w - 120, 30}, "TRIAL EDITION", kStyleInk);
    StyleWords(canvas, {90, shown.h - 80, shown.w - 180, 22}, "MADE WITH VREK", 0xFF80A8E8u);
    canvas.ResetClip();
}

// The screen draws its bar across the picture's quad 269 units down the field, through
// texel rows 31 to 36: the caption's plate stays above them, the bar running under it as
// its line, and nothing is drawn below.
void Loading(Canvas& canvas, const KitRect& shown) {
    const KitRect plate = {shown.x, shown.y, shown.w, 28};
    // The panel's rim lies a texel inside its rectangle, and the quad's filtering reaches a
    // texel beyond the shown part: the panel from a texel outside it.
    StylePanel(canvas, {plate.x - 2, plate.y - 2, plate.w + 5, plate.h + 2}, 0xFF142850u,
               kStyleRim);
    canvas.SetClip(plate);
    StyleWords(canvas, {plate.x + 8, plate.y + 5, plate.w * 3 / 4 - 10, 18}, "NOW LOADING",
               kStyleInk);
    for (int32_t i = 0; i < 3; ++i)
        canvas.FillCircle(float(plate.x + plate.w * 3 / 4 + 8 + 13 * i), float(plate.y + 14), 3.5f,
                          0xFFFFD070u);
    canvas.ResetClip();
}

} // namespace

bool StandInStillPicture(const std::string& listName, uint32_t width, uint32_t height,
                         plat::Image* out) {
    const auto is = [&](const char* name) { return ::strcasecmp(listName.c_str(), name) == 0; };
    const int32_t w = int32_t(width), h = int32_t(height);
    // The parts the screens show: 1:1 from the corner, or 640 units over the whole texture.
    const KitRect direct = {0, 0, std::min(w, 480), std::min(h, 640)};
    const KitRect stretched = {0, 0, w * 3 / 4, h};
    *out = KitBlankImage(width, height, 0u);
    Canvas canvas(out);
    if (is("Module/Notice")) {
        Notice(canvas, direct, "NOTICE",
               {"THIS IS A TRIAL EDITION OF VEL3.", "IT PLAYS THE FIRST STAGE ONLY.",
                "SCORES AND NAMES STAY ON THIS MACHINE.", "PLEASE PLAY IN A WELL-LIT ROOM",
                "AND REST NOW AND THEN."});
    } else if (is("Module/taiken")) {
        Notice(canvas, stretched, "TRIAL VERSION",
               {"THANK YOU FOR PLAYING!", "THE TRIAL ENDS HERE.", "THE FULL GAME GOES ON",
                "FOR FIVE STAGES."});
    } else if (is("Module/logo_zirel")) {
        EngineLogo(canvas, stretched);
    } else if (is("Module/company")) {
        Signature(canvas, direct);
    } else if (is("startup/now_loading")) {
        Loading(canvas, {2, 2, 208, 60});
    } else {
        return false;
    }
    return true;
}

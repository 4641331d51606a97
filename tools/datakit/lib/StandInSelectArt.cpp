#include "tools/datakit/lib/StandInSelectArt.h"

#include "Game/Screen/FrontEndSelect.h"
#include "tools/datakit/lib/StandInFrontEndStyle.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kHeadings[4] = {"PLAY MODE", "TALK SCENES", "VOICES", "MUSIC"};
// Row 0's play modes (normal, easy and the three extra games), the talk scenes on or off,
// the voice choices (all, no narration, none) and the music's two versions.
constexpr const char* kChoices[4][5] = {
    {"NORMAL", "EASY", "EXTRA 1", "EXTRA 2", "EXTRA 3"},
    {"ON", "OFF"},
    {"ALL VOICES", "NO NARRATION", "NO VOICES"},
    {"ORIGINAL", "REMIX"},
};
// The players' colours: the cursors, side bars and tabs.
constexpr uint32_t kPlayerColour[2] = {0xFF3C8CFFu, 0xFFFF5048u};
// The name banners lie over the side bars from screen row 21 down; a side bar's top texel
// is drawn on row 0.
constexpr int32_t kBannerTop = 21;
// The type tabs' centres lie 64 apart with the arrow between them, player 2's two texels
// right of the middle; the arrow's ink reaches 8 texels either side of its pivot and it
// nudges 8 more towards either tab: the texels of each tab's inner end it may cover, and a
// few more.
constexpr int32_t kArrowClear = 20;
// VARO's two familiars by name, as his talk shows them: KELO's face for the first type
// (character id 0), NEFA's for the second; the others' by their type.
std::string FamiliarName(int32_t character, int32_t type) {
    if (character == 0) return type == 0 ? "KELO" : "NEFA";
    return type == 0 ? "VELNO A" : "VELNO B";
}

// A plate over the whole cell: the colour lighter at the top, a light rim on its edges.
void Plate(Canvas& canvas, const KitRect& r, uint32_t colour) {
    canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, KitScale(colour, 1.5f),
                          KitScale(colour, 0.6f));
    const float x0 = float(r.x) + 0.5f, y0 = float(r.y) + 0.5f, x1 = float(r.x + r.w) - 1.5f,
                y1 = float(r.y + r.h) - 1.5f;
    canvas.StrokePolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 1.0f, kStyleRim);
}

void Banner(Canvas& canvas, const KitRect& r, int32_t character) {
    const uint32_t c = StyleCharacterColour(character);
    StylePanel(canvas, r, c, StyleCharacterAccent(character));
    // The name down the banner, one letter a step.
    const std::string name = StyleCharacterName(character);
    const int32_t step = std::min(r.w - 4, (r.h - 8) / std::max<int32_t>(1, int32_t(name.size())));
    int32_t y = r.y + 4 + (r.h - 8 - step * int32_t(name.size())) / 2;
    for (char letter : name) {
        StyleWords(canvas, {r.x + 1, y, r.w - 2, step + 2}, std::string(1, letter), kStyleInk);
        y += step;
    }
}

void Tile(Canvas& canvas, const KitRect& r, int32_t character) {
    const uint32_t c = StyleCharacterColour(character), a = StyleCharacterAccent(character);
    canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, KitMix(c, 0xFFFFFFFFu, 0.35f),
                          KitScale(c, 0.7f));
    StyleBustOver(canvas, {r.x + r.w / 2 - r.h / 2, r.y + 3, r.h, r.h - 4}, KitScale(c, 0.8f), a);
    StyleWords(canvas, {r.x + 2, r.y + r.h - 17, r.w - 4, 16}, StyleCharacterName(character),
               kStyleInk, 12);
    canvas.StrokePolygon({{float(r.x) + 0.5f, float(r.y) + 0.5f},
                          {float(r.x + r.w) - 1.5f, float(r.y) + 0.5f},
                          {float(r.x + r.w) - 1.5f, float(r.y + r.h) - 1.5f},
                          {float(r.x) + 0.5f, float(r.y + r.h) - 1.5f}},
                         1.0f, KitMix(a, 0xFFFFFFFFu, 0.5f));
}

// A player's cursor: a tag with the side's name and a pointer beneath it, nothing around.
void Cursor(Canvas& canvas, const KitRect& r, int32_t side) {
    const float x0 = float(r.x) + 2, x1 = float(r.x + r.w) - 3, y0 = float(r.y) + 1,
                y1 = float(r.y) + float(r.h) * 0.68f;
    const float cx = (x0 + x1) * 0.5f, tip = float(r.y + r.h) - 2;
    const uint32_t c = kPlayerColour[side];
    const std::vector<KitPoint> tag = {{x0 + 4, y0}, {x1 - 4, y0}, {x1, y0 + 4},
                                       {x1, y1},     {cx + 7, y1}, {cx, tip},
                                       {cx - 7, y1}, {x0, y1},     {x0, y0 + 4}};
    canvas.FillPolygon(tag, KitScale(c, 0.5f));
    canvas.StrokePolygon(tag, 1.5f, KitMix(c, 0xFFFFFFFFu, 0.5f));
    StyleWords(canvas, {r.x + 4, r.y + 1, r.w - 8, int32_t(y1 - y0) + 1}, side == 0 ? "1P" : "2P",
               kStyleInk);
}

void Description(Canvas& canvas, const KitRect& r, int32_t character, int32_t type) {
    const uint32_t c = StyleCharacterColour(character);
    canvas.LinearGradient({float(r.x), 0}, {float(r.x + r.w), 0}, KitAlpha(KitScale(c, 0.5f), 0xD0),
                          KitAlpha(KitScale(c, 0.3f), 0x60));
    StyleWords(canvas, {r.x + 2, r.y + 1, r.w - 4, r.h / 2}, StyleCharacterName(character),
               kStyleHeading, 0, true);
    StyleWords(canvas, {r.x + 2, r.y + r.h / 2 - 1, r.w - 4, r.h / 2},
               std::string("FAMILIAR ") + FamiliarName(character, type), kStyleInk, 0, true);
}

void SmallMark(Canvas& canvas, const KitRect& r, uint32_t colour) {
    const float cx = float(r.x) + float(r.w - 1) * 0.5f, cy = float(r.y) + float(r.h - 1) * 0.5f;
    const float s = float(std::min(r.w, r.h)) * 0.42f;
    canvas.FillPolygon({{cx, cy - s}, {cx + s, cy}, {cx, cy + s}, {cx - s, cy}}, colour);
    canvas.FillPolygon(
        {{cx, cy - s * 0.5f}, {cx + s * 0.5f, cy}, {cx, cy + s * 0.5f}, {cx - s * 0.5f, cy}},
        0xFFFFFFFFu);
}

void Bar(Canvas& canvas, const KitRect& r, uint32_t colour) {
    canvas.LinearGradient({float(r.x), 0}, {float(r.x + r.w), 0}, KitAlpha(colour, 0x20),
                          KitAlpha(colour, 0xE0));
    canvas.LinearGradient({float(r.x), 0}, {float(r.x + r.w) * 0.5f + float(r.x) * 0.5f, 0},
                          KitAlpha(colour, 0x20), KitAlpha(colour, 0xE0));
    for (float y : {float(r.y) + 1.0f, float(r.y + r.h) - 3.0f})
        canvas.FillPolygon({{float(r.x) + 6, y},
                            {float(r.x + r.w) - 6, y},
                            {float(r.x + r.w) - 6, y + 1.2f},
                            {float(r.x) + 6, y + 1.2f}},
                           kStyleHeading);
}

void PaintCell(Canvas& canvas, const FrontEndArtCell& cell) {
    const std::string role = FrontEndRoleOf(cell.label);
    const int32_t n = FrontEndNumberOf(cell.label);
    const KitRect& r = cell.rect;
    if (role == "HEADING") {
        Plate(canvas, r, KitScale(kStylePanel, 0.7f));
        StyleWords(canvas, r, kHeadings[std::clamp(n, 0, 3)], kStyleHeading);
    } else if (role == "BAR") {
        Bar(canvas, r, kStylePanel);
        StyleWords(canvas, {r.x + 8, r.y + 2, r.w - 16, r.h - 3}, "SHOT: DECIDE    BOMB: BACK",
                   kStyleInk);
    } else if (role == "FRAME") {
        StyleFrame(canvas, r, kStyleRim);
    } else if (role.rfind("ROW ", 0) == 0 && role.find("CHOICE") != std::string::npos) {
        const int32_t row = std::atoi(role.c_str() + 4);
        Plate(canvas, r, kStylePanel);
        StyleWords(canvas, {r.x + 4, r.y + 8, r.w - 8, r.h - 16}, ModeSelectChoiceWords(row, n),
                   kStyleInk);
    } else if (role == "SIDE BAR") {
        StylePanel(canvas, r, KitScale(kPlayerColour[n & 1], 0.6f), kPlayerColour[n & 1]);
        // The side's tag above the banner.
        StyleWords(canvas, {r.x + 4, r.y + 2, r.w - 8, kBannerTop - 2},
                   std::string(1, "12"[n & 1]) + "P", kStyleInk);
        for (int32_t y = r.y + 80; y < r.y + r.h - 40; y += 40)
            SmallMark(canvas, {r.x + r.w / 2 - 8, y, 17, 17}, kPlayerColour[n & 1]);
    } else if (role == "BANNER") {
        Banner(canvas, r, CharSelectTileCharacter(n));
    } else if (role == "STRIP") {
        const uint32_t c = StyleCharacterColour(CharSelectTileCharacter(n));
        canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, KitScale(c, 1.2f),
                              KitAlpha(KitScale(c, 0.5f), 0x40));
    } else if (role == "TYPE TAB") {
        // The two tabs meet where the arrow stands and nudges either way: each keeps its
        // inner end clear of it.
        const KitRect tab = {n == 0 ? r.x : r.x + kArrowClear, r.y, r.w - kArrowClear, r.h};
        StylePanel(canvas, tab, n == 0 ? 0xFF2A5AA8u : 0xFFA8502Au, kStyleRim);
        StyleWords(canvas, {tab.x + 4, tab.y + 3, tab.w - 8, 11}, "TYPE", kStyleInk);
        StyleWords(canvas, {tab.x + 4, tab.y + 13, tab.w - 8, 17}, n == 0 ? "A" : "B",
                   kStyleHeading);
    } else if (role == "PROMPT") {
        StyleWords(canvas, r, "CHOOSE TYPE", kStyleHeading);
    } else if (role == "MARK") {
        SmallMark(canvas, r, n < 0 ? kStyleHeading : kPlayerColour[n & 1]);
    } else if (role == "TYPE PANEL") {
        StyleFrame(canvas, r, n == 0 ? 0xFF80B0FFu : 0xFFFFB080u);
    } else if (role == "BOTTOM PANEL") {
        StylePanel(canvas, r, KitAlpha(kStylePanel, 0xD0), kStyleRim);
    } else if (role == "TILE") {
        Tile(canvas, r, CharSelectTileCharacter(n));
    } else if (role == "CURSOR") {
        Cursor(canvas, r, n & 1);
    } else if (role == "BOTTOM BAR") {
        Bar(canvas, r, 0xFF2A4E9Au);
    } else if (role == "TYPE 0 TEXT" || role == "TYPE 1 TEXT") {
        Description(canvas, r, CharSelectTileCharacter(n), role[5] - '0');
    }
}

} // namespace

void PaintSelectArt(Canvas& canvas, const std::vector<FrontEndArtCell>& cells) {
    PaintFrontEndBoxes(canvas, cells, PaintCell);
}

std::string FrontEndRoleOf(const std::string& label) {
    const size_t space = label.find_last_of(' ');
    if (space == std::string::npos ||
        label.find_first_not_of("0123456789", space + 1) != std::string::npos ||
        space + 1 == label.size())
        return label;
    return label.substr(0, space);
}

int32_t FrontEndNumberOf(const std::string& label) {
    const std::string role = FrontEndRoleOf(label);
    return role.size() == label.size() ? -1 : std::atoi(label.c_str() + role.size() + 1);
}

std::string ModeSelectChoiceWords(int32_t row, int32_t choice) {
    if (row < 0 || row > 3 || choice < 0 || choice > 4 || !kChoices[row][choice]) return {};
    return kChoices[row][choice];
}

int32_t CharSelectTileCharacter(int32_t tile) {
    for (int32_t s = 0; s < kCharSelectSlots; ++s)
        if (CharSelectSlotTile[s] == tile) return CharSelectSlotChar[s];
    return tile;
}

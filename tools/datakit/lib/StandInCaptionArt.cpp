#include "tools/datakit/lib/StandInCaptionArt.h"

#include "tools/datakit/lib/StandInFrontEndStyle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kInk = 0xFFFFFFFFu, kEdge = 0xFF101830u;
// The tiles' steel blue, the plates' brass.
constexpr uint32_t kTileLight = 0xFF6C9AD8u, kTileDark = 0xFF1C2E58u;
constexpr uint32_t kPlateLight = 0xFFE8C060u, kPlateDark = 0xFF6A4010u;
// The tiles spell the caption's word down the column, one letter a tile.
constexpr char kWord[] = "STAGE";
// Where a plate's digit sits, from the plate's top-left: its pivot less the digits' offset.
constexpr float kDigitAtX = 23.0f, kDigitAtY = 23.0f;

// The cell's picture keeps one texel free on every side (two on the right and at the
// bottom, where the cell's UVs stop a texel short).
struct Area {
    float x0, y0, x1, y1;
};
Area Inside(const KitRect& r) {
    return {float(r.x) + 1.0f, float(r.y) + 1.0f, float(r.x + r.w) - 2.0f, float(r.y + r.h) - 2.0f};
}

// A square with its corners cut, lit from the upper left, a bevel round a darker face.
void Tile(Canvas& canvas, const Area& a, uint32_t light, uint32_t dark) {
    const float c = (a.x1 - a.x0) * 0.18f;
    const auto octagon = [&](float in) {
        return std::vector<KitPoint>{{a.x0 + c + in, a.y0 + in}, {a.x1 - c - in, a.y0 + in},
                                     {a.x1 - in, a.y0 + c + in}, {a.x1 - in, a.y1 - c - in},
                                     {a.x1 - c - in, a.y1 - in}, {a.x0 + c + in, a.y1 - in},
                                     {a.x0 + in, a.y1 - c - in}, {a.x0 + in, a.y0 + c + in}};
    };
    canvas.FillPolygon(octagon(0.0f), dark);
    canvas.FillPolygon(octagon(1.5f), light);
    canvas.FillPolygon(octagon(4.0f), KitMix(light, dark, 0.55f));
    canvas.Glow(a.x0 + (a.x1 - a.x0) * 0.35f, a.y0 + (a.y1 - a.y0) * 0.3f, (a.x1 - a.x0) * 0.4f,
                (a.y1 - a.y0) * 0.3f, KitScale(light, 1.2f) & 0x70FFFFFFu,
                KitScale(light, 1.2f) & 0x00FFFFFFu);
    canvas.StrokePolygon(octagon(4.0f), 1.0f, KitScale(dark, 0.6f));
}

// A letter in white with a dark edge, centred on (cx, cy), px high.
void Letter(Canvas& canvas, float cx, float cy, int32_t px, const std::string& s) {
    const float y = cy - float(px) * 0.62f;
    for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1, -1}, {1, 1}, {2, 2}})
        canvas.Text(cx + float(dx), y + float(dy), px, s, kEdge, true);
    canvas.Text(cx, y, px, s, kInk, true);
}

int32_t IndexOf(const std::string& label) {
    const size_t space = label.find_last_of(' ');
    return space == std::string::npos ? 0 : std::atoi(label.c_str() + space + 1);
}

void StageTitleTile(Canvas& canvas, const FrontEndArtCell& cell) {
    const Area a = Inside(cell.rect);
    const float cx = (a.x0 + a.x1) * 0.5f, cy = (a.y0 + a.y1) * 0.5f;
    if (cell.label == "SEPARATOR") {
        // The tile between the stage's plate and the area's: a bar across it.
        Tile(canvas, a, kTileLight, kTileDark);
        const float h = 4.0f, x0 = a.x0 + 10.0f, x1 = a.x1 - 10.0f;
        canvas.FillPolygon({{x0, cy},
                            {x0 + h, cy - h},
                            {x1 - h, cy - h},
                            {x1, cy},
                            {x1 - h, cy + h},
                            {x0 + h, cy + h}},
                           kEdge);
        canvas.FillPolygon({{x0 + 2, cy},
                            {x0 + h + 1, cy - h + 1.5f},
                            {x1 - h - 1, cy - h + 1.5f},
                            {x1 - 2, cy},
                            {x1 - h - 1, cy + h - 1.5f},
                            {x0 + h + 1, cy + h - 1.5f}},
                           kInk);
        return;
    }
    if (cell.label == "PLATE") {
        // A brass plate with a recess where its digit lands.
        Tile(canvas, a, kPlateLight, kPlateDark);
        const float dx = float(cell.rect.x) + kDigitAtX, dy = float(cell.rect.y) + kDigitAtY;
        canvas.FillCircle(dx, dy, 14.0f, KitScale(kPlateDark, 0.7f));
        canvas.RadialGradient(dx + 1.0f, dy + 1.0f, 12.5f, KitScale(kPlateDark, 1.3f),
                              KitScale(kPlateDark, 0.9f));
        return;
    }
    Tile(canvas, a, kTileLight, kTileDark);
    const int32_t i = std::clamp(IndexOf(cell.label), 0, 4);
    Letter(canvas, cx, cy, int32_t((a.y1 - a.y0) * 0.62f), std::string(1, kWord[i]));
}

// Stand-in titles of the music, by title index: the stage's first and second halves, the
// bosses, the alternate versions (5 to 9) and the rest.
constexpr const char* kTitles[] = {
    "Skyward Run",      "Iron Tide",
    "Ash Veil",         "Far Signal",
    "Last Orbit",       "Skyward (Alt)",
    "Iron Tide (Alt)",  "Ash Veil (Alt)",
    "Far Signal (Alt)", "Last Orbit (Alt)",
    "Colossus",         "Dawn",
    "Deep Core",        "Fin",
    "Hall of Names",    "Beyond the Grey Sky",
    "Clash Point",
};
constexpr int32_t kTitleCount = int32_t(sizeof(kTitles) / sizeof(kTitles[0]));

// An eighth note, its head's centre at (x, y), h high.
void Note(Canvas& canvas, float x, float y, float h, uint32_t argb) {
    const float r = h * 0.22f;
    canvas.FillEllipse(x, y, r * 1.25f, r, argb);
    const float sx = x + r * 1.05f;
    canvas.FillPolygon({{sx - 1.3f, y}, {sx, y}, {sx, y - h * 0.8f}, {sx - 1.3f, y - h * 0.8f}},
                       argb);
    canvas.FillPolygon({{sx, y - h * 0.8f},
                        {sx + h * 0.35f, y - h * 0.45f},
                        {sx + h * 0.3f, y - h * 0.35f},
                        {sx, y - h * 0.58f}},
                       argb);
}

void MusicTitleStrip(Canvas& canvas, const FrontEndArtCell& cell) {
    const Area a = Inside(cell.rect);
    const float h = a.y1 - a.y0, cy = (a.y0 + a.y1) * 0.5f;
    // The strip: dark at the note, fading out to the right, a light rule beneath.
    canvas.LinearGradient({a.x0, 0}, {a.x1, 0}, 0xD0102040u, 0x30102040u);
    canvas.FillPolygon({{a.x0, a.y1 - 1.0f}, {a.x1, a.y1 - 1.0f}, {a.x1, a.y1}, {a.x0, a.y1}},
                       0xFF80C0FFu);
    Note(canvas, a.x0 + h * 0.3f, cy + h * 0.25f, h * 0.85f, 0xFFFFE080u);
    const int32_t i = IndexOf(cell.label);
    const std::string title = i >= 0 && i < kTitleCount ? kTitles[i] : "";
    // The lettering as large as fits beside the note.
    const float left = a.x0 + h * 0.9f, room = a.x1 - left;
    int32_t px = int32_t(h);
    while (px > 6 && 0.55f * float(px) * float(title.size()) > room)
        --px;
    const float y = cy - float(px) * 0.55f;
    canvas.Text(left + 1.0f, y + 1.0f, px, title, 0xFF000010u, false);
    canvas.Text(left, y, px, title, kInk, false);
}

// The tutorial's button diagram: a round button, lit or not, its label and the mark that
// points at it.
void TutorialButton(Canvas& canvas, const FrontEndArtCell& cell) {
    const Area a = Inside(cell.rect);
    const float cx = (a.x0 + a.x1) * 0.5f, cy = (a.y0 + a.y1) * 0.5f;
    const float rx = (a.x1 - a.x0) * 0.46f, ry = (a.y1 - a.y0) * 0.42f;
    if (cell.label == "LIT" || cell.label == "BUTTON") {
        const bool lit = cell.label == "LIT";
        canvas.FillEllipse(cx, cy + ry * 0.15f, rx, ry, 0xFF202430u);
        canvas.RadialGradient(cx - rx * 0.15f, cy - ry * 0.1f, std::min(rx, ry) * 1.0f,
                              lit ? 0xFFFFF0A0u : 0xFF8890A0u, lit ? 0xFFE07010u : 0xFF404858u);
        if (lit) canvas.Glow(cx, cy, rx, ry, 0x80FFFFC0u, 0x00FFC040u);
        // A white rim and the shine on its upper left.
        canvas.StrokeCircle(cx, cy, std::min(rx, ry) * 0.98f, 2.0f, 0xFFFFFFFFu);
        canvas.FillEllipse(cx - rx * 0.3f, cy - ry * 0.35f, rx * 0.28f, ry * 0.2f, 0xFFFFFFFFu);
        return;
    }
    if (cell.label == "MARK") {
        canvas.FillPolygon({{a.x0, a.y0}, {a.x1, a.y0}, {cx, a.y1}}, 0xFFFFE040u);
        canvas.StrokePolygon({{a.x0, a.y0}, {a.x1, a.y0}, {cx, a.y1}}, 1.0f, kEdge);
        return;
    }
    StyleWords(canvas, cell.rect, IndexOf(cell.label) == 0 ? "SHOT" : "SPECIAL", kInk);
}

} // namespace

void PaintStageCaption(Canvas& canvas, const std::vector<FrontEndArtCell>& cells) {
    PaintFrontEndBoxes(canvas, cells, StageTitleTile);
}

void PaintMusicCaption(Canvas& canvas, const std::vector<FrontEndArtCell>& cells) {
    PaintFrontEndBoxes(canvas, cells, MusicTitleStrip);
}

void PaintTutorialButtons(Canvas& canvas, const std::vector<FrontEndArtCell>& cells) {
    PaintFrontEndBoxes(canvas, cells, TutorialButton);
}

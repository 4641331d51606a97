#include "tools/datakit/lib/StandInFrontEndArt.h"

#include "Game/Screen/FrontEndLayout.h"
#include "tools/datakit/lib/KitFont.h"
#include "tools/datakit/lib/StandInCaptionArt.h"
#include "tools/datakit/lib/StandInFrontEndStyle.h"
#include "tools/datakit/lib/StandInGlyphs.h"
#include "tools/datakit/lib/StandInRankArt.h"
#include "tools/datakit/lib/StandInResultArt.h"
#include "tools/datakit/lib/StandInSelectArt.h"
#include "tools/datakit/lib/StandInStaffRoll.h"
#include "tools/datakit/lib/StandInStyles.h"
#include "tools/datakit/lib/StandInTalkArt.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <strings.h>

namespace {

// --- Cell sources.

KitRect ToKit(const CellRect& r) {
    return {int32_t(std::lround(r.x)), int32_t(std::lround(r.y)), int32_t(std::ceil(r.w)),
            int32_t(std::ceil(r.h))};
}

std::vector<FrontEndArtCell> CharSelectFaceCells(const std::string&, uint32_t) {
    return {{ToKit(kCharSelectFaceArea), "PORTRAIT", false, false}};
}

std::vector<FrontEndArtCell> GameResultFaceCells(const std::string&, uint32_t) {
    const CellRect upper = {0, 0, kGameResultFaceHalfW, kGameResultFaceHalfH, 0, 0};
    const CellRect lower = {0, kGameResultFaceHalfH, kGameResultFaceHalfW, kGameResultFaceHalfH, 0,
                            0};
    return {{ToKit(upper), "UPPER HALF", false, false}, {ToKit(lower), "LOWER HALF", false, false}};
}

// The layout's cells of a caption image, each written as its role's word.
std::vector<FrontEndArtCell> CaptionCells(const std::string& list, uint32_t image) {
    std::vector<FrontEndArtCell> cells = FrontEndLayoutCells(list, image);
    for (FrontEndArtCell& c : cells) {
        c.glyph = true;
        c.word = true;
    }
    return cells;
}

// --- The table.

// The faces: list stem, shown name, and the body texture whose colour the character wears.
struct Face {
    const char* stem;
    const char* name;
    const char* body;
};
constexpr Face kFaces[] = {
    {"ospe", "OSPEL", "common/ospel_data/k3_pos00"},
    {"zal", "ZALINE", "common/zaline_data/k3_pza00"},
    {"varo", "VARO", "common/varo_data/k3_pva00"},
};

uint32_t BodyColour(const std::string& body) {
    const StandInStyle* s = FindStandInStyle(body, 0);
    return s ? s->colour : 0xFF808080u;
}
uint32_t BodyAccent(const std::string& body) {
    const StandInStyle* s = FindStandInStyle(body, 0);
    return s ? s->accent : 0xFFFFFFFFu;
}

std::vector<FrontEndArtImage> BuildImages() {
    const FrontEndArtCells layout = FrontEndLayoutCells;
    std::vector<FrontEndArtImage> out = {
        {"Module/mode_select", 0, 1024, 512, layout, nullptr, 0, PaintSelectArt},
        {"csel/dxt2/csel_dxt2", 0, 512, 1024, layout, nullptr, 0, PaintSelectArt},
        {"csel/dxt2/csel_dxt2", 1, 512, 512, layout, nullptr, 0, PaintSelectArt},
        {"csel/dxt2/csel_dxt2", 2, 512, 512, layout, nullptr, 0, PaintSelectArt},
        {"common/game01", 1, 32, 512, layout, nullptr, 0},
        {"common/game01", 2, 256, 32, CaptionCells, nullptr, 0},
        {"common/s_result", 0, 256, 256, layout, nullptr, 0, PaintResultArt},
        {"common/k3_i01", 0, 256, 64, layout, nullptr, 0},
        {"common/k3_i04", 0, 256, 256, layout, nullptr, 0, PaintMusicCaption},
        {"Module/k3_e04", 0, 128, 256, layout, nullptr, 0, PaintStageCaption},
        {"module/nentry", 0, 256, 256, layout, nullptr, 0},
        {"module/srank", 0, 512, 1024, RankArtCells, nullptr, 0, PaintRankArt},
        {"module/tutorial/button", 0, 128, 128, layout, nullptr, 0, PaintTutorialButtons},
        {"Module/StaffRoll/staff_roll", 0, 1024, 1024, StaffRollArtCells, nullptr, 0,
         PaintStaffRoll},
        {"Module/StaffRoll/staff_roll", 1, 1024, 1024, StaffRollArtCells, nullptr, 0,
         PaintStaffRoll},
        {"Module/StaffRoll/staff_roll", 2, 512, 256, StaffRollArtCells, nullptr, 0, PaintStaffRoll},
        {"Module/StaffRoll/staff_roll", 3, 512, 512, StaffRollArtCells, nullptr, 0, PaintStaffRoll},
        // The unused code image: a panel.
        {"module/ircode", 0, 512, 1024, nullptr, nullptr, 0},
    };
    for (uint32_t i = 0; i < 5; ++i)
        out.push_back({"common/gresult", i, 256, 256, layout, nullptr, 0, PaintResultArt});
    // Names live as long as the program: the table is built once.
    static std::set<std::string> names;
    for (const Face& f : kFaces)
        for (int32_t side = 1; side <= 2; ++side) {
            const std::string suffix = std::to_string(side) + "p";
            const std::string body = std::string(f.body) + (side == 2 ? "b" : "");
            const char* shown =
                names.insert(std::string(f.name) + " " + std::to_string(side) + "P").first->c_str();
            const char* csel = names.insert("csel/face/" + (f.stem + suffix)).first->c_str();
            const char* result = names.insert("Face/" + (f.stem + suffix) + "0").first->c_str();
            out.push_back({csel, 0, uint32_t(kCharSelectFaceW), uint32_t(kCharSelectFaceH),
                           CharSelectFaceCells, shown, BodyColour(body), nullptr,
                           BodyAccent(body)});
            out.push_back({result, 0, uint32_t(kGameResultFaceSize), uint32_t(kGameResultFaceSize),
                           GameResultFaceCells, shown, BodyColour(body), nullptr,
                           BodyAccent(body)});
        }
    return out;
}

// --- Drawing.

constexpr const char* kFace = "DejaVu Sans";
constexpr uint32_t kInk = 0xFFFFFFFFu, kOutline = 0xFF101018u, kShadow = 0xC0000000u;
// Box fills: a colour a role, the next ones for the next cells of its run, so that every
// cell of a run of up to twelve has its own. Muted, so the white frame and labels stand out.
constexpr uint32_t kFills[] = {0xFF2E4A7Au, 0xFF6A3A2Eu, 0xFF2E6A4Au, 0xFF5A2E6Au,
                               0xFF6A602Eu, 0xFF2E5E6Au, 0xFF6A2E4Eu, 0xFF44503Au,
                               0xFF7A4A20u, 0xFF205A7Au, 0xFF503A70u, 0xFF3A6A30u};
constexpr uint32_t kFillCount = sizeof(kFills) / sizeof(kFills[0]);

uint32_t FillOf(const std::string& label) {
    uint32_t h = 2166136261u, number = 0;
    for (unsigned char c : label) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
        } else {
            h = (h ^ c) * 16777619u;
            number = 0;
        }
    }
    return kFills[(h + number) % kFillCount];
}

// A glyph's black box at the size the metrics are taken at.
struct Ink {
    int32_t w = 0, h = 0, top = 0; // top: above the baseline
};
constexpr int32_t kMetricsHeight = 96;

bool InkOf(const KitFont& font, char c, Ink* out) {
    plat::GLYPHMETRICS gm{};
    std::vector<uint8_t> levels;
    if (!KitGlyphLevels(font.Dc(), uint8_t(c), &gm, &levels)) return false;
    out->w = levels.empty() ? 0 : int32_t(gm.gmBlackBoxX);
    out->h = levels.empty() ? 0 : int32_t(gm.gmBlackBoxY);
    out->top = gm.gmptGlyphOrigin.y;
    return true;
}

// The glyph white with a dark edge inside its cell (one texel kept free on each side),
// through the sprite fonts' glyph painter. A glyph of a run stands on a common baseline,
// capitals and descenders filling the cell's height, narrowed where the cell is narrow;
// a glyph alone fills its cell with its shape.
void DrawGlyph(Canvas& canvas, const FrontEndArtCell& cell, const KitFont& font, const Ink& cap,
               int32_t descent) {
    Ink ink;
    if (!InkOf(font, cell.label[0], &ink) || ink.w == 0 || cap.top <= 0) return;
    const KitRect& r = cell.rect;
    const float bw = float(r.w - 2), bh = float(r.h - 2);
    float sx, sy, top;
    if (cell.single) {
        sx = sy = std::min(bw / float(ink.w), bh / float(ink.h));
        top = float(r.y) + (float(r.h) - float(ink.h) * sy) * 0.5f;
    } else {
        sy = bh / float(cap.top + descent);
        sx = std::min(sy, bw / float(ink.w));
        top = float(r.y) + 1.0f + float(cap.top - ink.top) * sy;
    }
    const float left = float(r.x) + (float(r.w) - float(ink.w) * sx) * 0.5f;
    // The painter keeps its edge inside the box: the box reaches one texel further round.
    const KitRect box = {int32_t(std::lround(left)) - 1, int32_t(std::lround(top)) - 1,
                         std::max(1, int32_t(std::lround(float(ink.w) * sx))) + 2,
                         std::max(1, int32_t(std::lround(float(ink.h) * sy))) + 2};
    PaintStandInGlyph(canvas, box, {kInk, kOutline, 0, 1, 0, uint8_t(cell.label[0])}, true);
}

// A caption: its word in white capitals with a dark-blue edge over a soft blue glow,
// filling the cell's height; one texel stays free round it.
void DrawWord(Canvas& canvas, const FrontEndArtCell& cell) {
    const KitRect& r = cell.rect;
    const float cx = float(r.x) + float(r.w) * 0.5f, cy = float(r.y) + float(r.h) * 0.5f;
    canvas.Glow(cx, cy, float(r.w) * 0.5f - 2.0f, float(r.h) * 0.5f - 2.0f, 0x90306CFFu,
                0x00306CFFu);
    const int32_t px = std::max(8, r.h - 2);
    const float y = cy - float(px) * 0.62f;
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}})
        canvas.Text(cx + float(dx), y + float(dy), px, cell.label, 0xFF102060u, true);
    canvas.Text(cx, y, px, cell.label, kInk, true);
}

// Estimated width of a label of the free face at a cell height.
float TextWidth(const std::string& s, int32_t px) {
    return 0.62f * float(px) * float(s.size());
}

void Label(Canvas& canvas, float cx, float y, int32_t px, const std::string& s) {
    canvas.Text(cx + 1, y + 1, px, s, kShadow, true);
    canvas.Text(cx, y, px, s, kInk, true);
}

// The role and index of a box, as large as fits: across a wide box, down a tall narrow
// one, or only the index.
void DrawLabel(Canvas& canvas, const FrontEndArtCell& cell) {
    const KitRect& r = cell.rect;
    const float cx = float(r.x) + float(r.w) * 0.5f;
    if (r.h >= 3 * r.w && r.w >= 8) {
        const int32_t px = std::min(16, r.w - 2);
        float y = float(r.y) + 4;
        for (char c : cell.label) {
            if (y + float(px) > float(r.y + r.h - 2)) break;
            if (c != ' ') Label(canvas, cx, y, px, std::string(1, c));
            y += c == ' ' ? float(px) * 0.5f : float(px);
        }
        return;
    }
    // The whole label as small as 8, else its last word (the index) as small as 7.
    const int32_t start = r.h >= 34 ? std::min(18, r.h / 3) : std::min(14, r.h - 2);
    std::string text = cell.label;
    int32_t px = start;
    while (px >= 8 && TextWidth(text, px) > float(r.w - 4))
        --px;
    if (px < 8) {
        const size_t space = text.find_last_of(' ');
        if (space != std::string::npos) text = text.substr(space + 1);
        for (px = start; px >= 7 && TextWidth(text, px) > float(r.w - 4);)
            --px;
    }
    if (px < 7) return;
    Label(canvas, cx, float(r.y) + (float(r.h) - float(px)) * 0.5f - float(px) * 0.15f, px, text);
}

// A framed box. The frame takes the outermost texels and, on the right and at the bottom,
// the ones inside them too: the cell's UVs stop at the start of its last texel, so the
// inner line is what the screen shows of those edges. A dark line keeps fill and frame apart.
void DrawBox(Canvas& canvas, const FrontEndArtCell& cell) {
    const KitRect& r = cell.rect;
    if (r.w <= 0 || r.h <= 0) return;
    const uint32_t fill = FillOf(cell.label);
    canvas.Clear(fill);
    if (r.w > 6 && r.h > 6) {
        canvas.SetClip({r.x + 1, r.y + 1, r.w - 3, r.h - 3});
        canvas.Clear(KitScale(fill, 0.55f));
        canvas.SetClip({r.x + 2, r.y + 2, r.w - 5, r.h - 5});
        canvas.Clear(fill);
    }
    canvas.SetClip(r);
    for (int32_t x = r.x; x < r.x + r.w; ++x)
        for (int32_t y : {r.y, r.y + r.h - 2, r.y + r.h - 1})
            canvas.Blend(x, y, kFrontEndFrame, 1.0f);
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x : {r.x, r.x + r.w - 2, r.x + r.w - 1})
            canvas.Blend(x, y, kFrontEndFrame, 1.0f);
}

// A character-select face: the character's colour from light to dark behind its bust and
// a glow behind the head, over the whole shown area. It bears no words: the screen lays its
// grid panel and bottom bar over the face's lower part, and the banner beside it names the
// character. A game-result face is the talk scenes' figure of the same name, transparent
// around it.
void DrawPortrait(Canvas& canvas, const FrontEndArtImage& row,
                  const std::vector<FrontEndArtCell>& cells) {
    if (::strncasecmp(row.list, "csel/", 5) != 0) {
        plat::Image figure;
        if (StandInTalkArtPicture(row.list, row.width, row.height, &figure))
            for (int32_t y = 0; y < canvas.Height(); ++y)
                for (int32_t x = 0; x < canvas.Width(); ++x)
                    canvas.Blend(x, y, figure.pixels[size_t(y) * figure.width + size_t(x)], 1.0f);
        return;
    }
    const KitRect area =
        cells.empty() ? KitRect{0, 0, canvas.Width(), canvas.Height()} : cells[0].rect;
    canvas.SetClip(area);
    canvas.LinearGradient({0, float(area.y)}, {0, float(area.y + area.h)},
                          KitMix(row.colour, 0xFFFFFFFFu, 0.3f), KitScale(row.colour, 0.35f));
    canvas.Noise(48.0f, 71u, 0x00FFFFFFu, 0x30FFFFFFu, 3);
    const float cx = float(area.x) + float(area.w) * 0.5f;
    canvas.Glow(cx, float(area.y) + float(area.h) * 0.45f, float(area.w) * 0.6f,
                float(area.h) * 0.3f, 0x90FFFFFFu, 0x00FFFFFFu);
    StyleBustOver(canvas, {area.x, area.y + area.h / 5, area.w, area.h * 7 / 10},
                  KitScale(row.colour, 0.9f), row.accent);
    canvas.ResetClip();
}

} // namespace

const std::vector<FrontEndArtImage>& FrontEndArtImages() {
    static const std::vector<FrontEndArtImage> images = BuildImages();
    return images;
}

const FrontEndArtImage* FindFrontEndArtImage(const std::string& list, uint32_t image) {
    for (const FrontEndArtImage& row : FrontEndArtImages())
        if (row.image == image && ::strcasecmp(list.c_str(), row.list) == 0) return &row;
    return nullptr;
}

std::vector<FrontEndArtCell> FrontEndLayoutCells(const std::string& list, uint32_t image) {
    std::vector<FrontEndArtCell> out;
    int32_t count = 0;
    const FrontEndTable* const* tables = FrontEndTables(&count);
    for (int32_t t = 0; t < count; ++t) {
        const FrontEndTable& table = *tables[t];
        for (int32_t b = 0; b < table.blockCount; ++b) {
            const FrontEndBlock& k = table.blocks[b];
            if (k.mirrorX || k.image->image != image || list != k.image->list) continue;
            for (int32_t i = k.first; i < k.first + k.count; ++i) {
                const KitRect r = ToKit(table.rects[i]);
                const bool drawn =
                    std::any_of(out.begin(), out.end(), [&](const FrontEndArtCell& c) {
                        return c.rect.x == r.x && c.rect.y == r.y && c.rect.w == r.w &&
                               c.rect.h == r.h;
                    });
                if (drawn) continue;
                if (k.glyphs) {
                    out.push_back({r, std::string(1, k.glyphs[i - k.first]), true, k.count == 1});
                } else {
                    std::string label = k.role;
                    if (k.number >= 0) label += " " + std::to_string(k.number + i - k.first);
                    out.push_back({r, label, false, false});
                }
            }
        }
    }
    return out;
}

plat::Image FrontEndArtPicture(const FrontEndArtImage& row) {
    plat::Image img = KitBlankImage(row.width, row.height, 0u);
    Canvas canvas(&img);
    const std::vector<FrontEndArtCell> cells =
        row.cells ? row.cells(row.list, row.image) : std::vector<FrontEndArtCell>{};
    if (row.portrait) {
        DrawPortrait(canvas, row, cells);
        return img;
    }
    // Fills and frames first, then labels and glyphs, so that neighbours sharing an edge
    // texel keep both frames.
    if (row.paint) row.paint(canvas, cells);
    for (const FrontEndArtCell& c : cells) {
        if (c.glyph || row.paint) continue;
        canvas.SetClip(c.rect);
        DrawBox(canvas, c);
    }
    // Capitals' height and the deepest descender of the glyphs the tables use.
    const KitFont font(kMetricsHeight, kFace, false);
    Ink cap, deep;
    if (!font.Ok() || !InkOf(font, 'H', &cap)) cap = Ink{};
    const int32_t descent =
        font.Ok() && InkOf(font, 'J', &deep) ? std::max(0, deep.h - deep.top) : 0;
    for (const FrontEndArtCell& c : cells) {
        if (c.rect.w <= 2 || c.rect.h <= 2 || (row.paint && !c.glyph)) continue;
        canvas.SetClip({c.rect.x + 1, c.rect.y + 1, c.rect.w - 2, c.rect.h - 2});
        if (c.word)
            DrawWord(canvas, c);
        else if (c.glyph)
            DrawGlyph(canvas, c, font, cap, descent);
        else
            DrawLabel(canvas, c);
    }
    canvas.ResetClip();
    return img;
}

plat::Image FrontEndLabelledPicture(const FrontEndArtImage& row) {
    FrontEndArtImage boxes = row;
    boxes.portrait = nullptr;
    boxes.paint = nullptr;
    return FrontEndArtPicture(boxes);
}

bool FrontEndArtLabelled(const FrontEndArtImage& row) {
    if (row.portrait || row.paint) return false;
    if (!row.cells) return true;
    const std::vector<FrontEndArtCell> cells = row.cells(row.list, row.image);
    return std::any_of(cells.begin(), cells.end(),
                       [](const FrontEndArtCell& c) { return !c.glyph && !c.word; });
}

void PaintFrontEndBoxes(Canvas& canvas, const std::vector<FrontEndArtCell>& cells,
                        void (*paint)(Canvas&, const FrontEndArtCell&)) {
    for (const FrontEndArtCell& c : cells) {
        if (c.glyph || c.rect.w <= 2 || c.rect.h <= 2) continue;
        canvas.SetClip(c.rect);
        paint(canvas, c);
    }
    canvas.ResetClip();
}

int32_t WriteStandInFrontEndArt(const std::string& dataRoot) {
    // Data names ignore case, and so does the choice of the lists left to write.
    const auto less = [](const std::string& a, const std::string& b) {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    };
    std::set<std::string, decltype(less)> written(less);
    for (const StandInTextureList& l : StandInTextureLists())
        written.insert(l.name);
    for (const FrontEndArtImage& row : FrontEndArtImages()) {
        if (!written.insert(row.list).second) continue;
        std::vector<StandInTextureSize> sizes;
        for (uint32_t i = 0;; ++i) {
            const FrontEndArtImage* image = FindFrontEndArtImage(row.list, i);
            if (!image) break;
            sizes.push_back({image->width, image->height, false});
        }
        if (WriteStandInTextureList(dataRoot, row.list, sizes) < 0) return -1;
    }
    return 0;
}

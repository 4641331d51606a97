#include "tools/datakit/lib/StandInAnimations.h"

#include "Game/Screen/FrontEndLayout.h"
#include "Game/Screen/StaffRollDefs.h"
#include "tools/datakit/lib/HgaWriter.h"
#include "tools/datakit/lib/KitFile.h"
#include "tools/datakit/lib/StandInRankCells.h"
#include "tools/datakit/lib/StandInStaffRoll.h"
#include "tools/datakit/lib/StandInTalkCursor.h"
#include "tools/datakit/lib/StandInZalineVelno.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Effect animations: two frames of one 64 x 32 piece each.
const char* const kEffectAnimations[] = {
    "common/zaline_data/zaline_laser",       "common/zaline_data/zaline_laser2a",
    "common/zaline_data/zaline_laser2b",     "common/zaline_data/impact",
    "common/zaline_data/smoke_purple",       "common/zaline_data/particle",
    "common/zaline_data/particle2",          "common/zaline_data/eff_11",
    "common/zaline_data/zaline_bom_laser_a",
};

// Effect animations whose one piece is instead the whole texture they are drawn with, at a
// percent of its size: the sparks of ZALINE's bomb and familiar, and the flare at the
// beam's base.
struct WholeTextureRow {
    const char* name;
    int16_t width, height;
    int16_t percent;
};
const WholeTextureRow kWholeTextureAnimations[] = {
    {"common/zaline_data/particle", 32, 32, 100},
    {"common/zaline_data/particle2", 16, 16, 100},
    {"common/zaline_data/zaline_bom_laser_a", 256, 256, 60},
    {"common/zaline_data/impact", 256, 128, 25},
    {"common/zaline_data/eff_11", 16, 16, 100},
};

HgaPiece CellPiece(const KitRect& r, int16_t scaleX, int16_t scaleY) {
    HgaPiece p =
        MakeHgaPiece(int16_t(r.x), int16_t(r.y), int16_t(r.x + r.w - 1), int16_t(r.y + r.h - 1));
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    return p;
}

// ZALINE's familiar's beam and smoke, cut where their textures are painted: the beam body
// 64 long (the familiar stretches it to the beam's length and triples its width), its
// frames scrolling; the flare and the tip small beside the familiar; the puffs growing.
std::vector<uint8_t> ZalineVelnoAnimation(const std::string& name) {
    std::vector<HgaFrameSpec> frames;
    if (name == "common/zaline_data/zaline_laser") {
        for (int32_t i = 0; i < kZalineBeamFrames; ++i)
            frames.push_back({2, {CellPiece(ZalineBeamBodyCell(i), 60, 100)}});
    } else if (name == "common/zaline_data/zaline_laser2a") {
        frames.push_back({8, {CellPiece(kZalineBeamOriginCell, 35, 35)}});
    } else if (name == "common/zaline_data/zaline_laser2b") {
        frames.push_back({8, {CellPiece(kZalineBeamTipCell, 40, 40)}});
    } else if (name == "common/zaline_data/smoke_purple") {
        for (int32_t i = 0; i < kZalineSmokeFrames; ++i)
            frames.push_back({6, {CellPiece(ZalineSmokeCell(i), 40, 40)}});
    }
    return frames.empty() ? std::vector<uint8_t>{} : BuildHga(frames);
}

// The ranking browser's packs: one still piece an item, on its painted cell.
struct PackRow {
    const char* name;
    int32_t items;
    KitRect (*cell)(int32_t item);
};
const PackRow kPacks[] = {
    {"module/srank01", kRankPackItems1, RankPack1Cell},
    {"module/srank02", kRankPackItems2, RankPack2Cell},
};

// A piece showing name-entry glyph cell `cell`, centred dx, dy from the sprite, scaled.
HgaPiece GlyphPiece(int32_t cell, int16_t dx = 0, int16_t dy = 0, int16_t scale = 100,
                    int32_t rotation = 0) {
    const CellRect& r = NameEntryFontLayout.rects[cell];
    HgaPiece p = MakeHgaPiece(int16_t(r.x), int16_t(r.y), int16_t(r.x + r.w - 1),
                              int16_t(r.y + r.h - 1), dx, dy);
    p.scaleX = p.scaleY = scale;
    p.rotation = rotation;
    return p;
}
constexpr int32_t kDashCell = 45;
int32_t CellOf(char c) {
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789?@!#$&,./";
    for (int32_t i = 0; letters[i]; ++i)
        if (letters[i] == c) return i;
    return kDashCell;
}
// A short word of small letters centred on the sprite.
std::vector<HgaPiece> Word(const char* text, int16_t dy = 0) {
    std::vector<HgaPiece> pieces;
    const int16_t n = int16_t(std::char_traits<char>::length(text));
    for (int16_t i = 0; i < n; ++i)
        pieces.push_back(GlyphPiece(CellOf(text[i]), int16_t(11 * i - 11 * (n - 1) / 2), dy, 60));
    return pieces;
}

} // namespace

// The name entry's pack: items 0-44 the grid's characters on their own glyph cells, the
// delete and end keys as small words, each player's cursor frame (a box of stretched
// dashes) and marker, the decorations as long dashes and the side markers "1P" and "2P".
std::vector<uint8_t> StandInNameEntryPack() {
    std::vector<std::vector<uint8_t>> items;
    for (int32_t i = 0; i < 56; ++i) {
        std::vector<HgaPiece> pieces;
        if (i < 45) {
            pieces.push_back(GlyphPiece(i));
        } else if (i == 46 || i == 48) {
            pieces.push_back(GlyphPiece(CellOf('/'), 0, 0, 80, 90));
        } else if (i == 47 || i == 49) {
            // A piece's offset is scaled and turned with it: the sides, turned a quarter,
            // take theirs along y to stand 14 either side of the letter.
            HgaPiece top = GlyphPiece(kDashCell, 0, -14), bottom = GlyphPiece(kDashCell, 0, 14);
            HgaPiece left = GlyphPiece(kDashCell, 0, 14, 100, 90), right = left;
            right.offsetY = -14;
            for (HgaPiece* p : {&top, &bottom, &left, &right})
                p->scaleX = 230;
            pieces = {top, bottom, left, right};
        } else if (i == 50 || i == 51) {
            HgaPiece p = GlyphPiece(kDashCell);
            p.scaleX = 600;
            pieces.push_back(p);
        } else if (i == 52) {
            pieces = Word("DEL");
        } else if (i == 53) {
            pieces = Word("END");
        } else if (i == 54 || i == 55) {
            pieces = Word(i == 54 ? "1P" : "2P");
        } else {
            pieces.push_back(GlyphPiece(kDashCell));
        }
        items.push_back(BuildHga({{60, pieces}}));
    }
    return BuildHgp(items);
}

namespace {

int32_t WriteFile(const std::string& dataRoot, const std::string& rel, const char* ext,
                  const std::vector<uint8_t>& bytes) {
    return WriteKitFile(fs::path(dataRoot) / "Root" / (rel + ext), bytes) ? 0 : -1;
}

} // namespace

std::vector<uint8_t> StandInEffectAnimation(int32_t variant) {
    const int16_t row = int16_t((variant % 4) * 32);
    return BuildHga({{8, {MakeHgaPiece(0, row, 63, int16_t(row + 31))}},
                     {8, {MakeHgaPiece(64, row, 127, int16_t(row + 31))}}});
}

std::vector<uint8_t> StandInWholeTextureAnimation(int16_t width, int16_t height, int16_t percent) {
    HgaPiece piece = MakeHgaPiece(0, 0, int16_t(width - 1), int16_t(height - 1));
    piece.scaleX = piece.scaleY = percent;
    return BuildHga({{8, {piece}}});
}

int32_t WriteStandInAnimations(const std::string& dataRoot) {
    int32_t variant = 0;
    for (const char* name : kEffectAnimations) {
        const WholeTextureRow* whole = nullptr;
        for (const WholeTextureRow& r : kWholeTextureAnimations)
            if (std::string(r.name) == name) whole = &r;
        std::vector<uint8_t> bytes = ZalineVelnoAnimation(name);
        if (bytes.empty())
            bytes = whole
                        ? StandInWholeTextureAnimation(whole->width, whole->height, whole->percent)
                        : StandInEffectAnimation(variant);
        ++variant;
        if (WriteFile(dataRoot, name, ".hga", bytes) < 0) return -1;
    }
    // The talk window's key cursor: its arrow, then the arrow lower.
    const KitRect& key = kTalkKeyCursorCell;
    const HgaPiece up = CellPiece(key, 100, 100);
    HgaPiece down = up;
    down.offsetY = kTalkKeyCursorDrop;
    if (WriteFile(dataRoot, "common/k3_eventdemo", ".hga",
                  BuildHga({{kTalkKeyCursorFrames, {up}}, {kTalkKeyCursorFrames, {down}}})) < 0)
        return -1;
    // The staff roll's lights and credits, cut where its pictures are painted.
    const std::string roll = "Module/StaffRoll/";
    if (WriteFile(dataRoot, roll + "particle_small", ".hga", StandInStaffRollLight(false)) < 0 ||
        WriteFile(dataRoot, roll + "particle_big", ".hga", StandInStaffRollLight(true)) < 0)
        return -1;
    for (int32_t row = 0; row < kStaffRollCredits; ++row)
        if (WriteFile(dataRoot, roll + StaffRollCreditPicture(row), ".hga",
                      StandInCreditAnimation(row)) < 0)
            return -1;
    if (WriteFile(dataRoot, "module/nentry", ".hgp", StandInNameEntryPack()) < 0) return -1;
    for (const PackRow& p : kPacks) {
        std::vector<std::vector<uint8_t>> items;
        for (int32_t i = 0; i < p.items; ++i)
            items.push_back(BuildHga({{60, {CellPiece(p.cell(i), 100, 100)}}}));
        if (WriteFile(dataRoot, p.name, ".hgp", BuildHgp(items)) < 0) return -1;
    }
    return 0;
}

/*
 * Lays out the staff roll's credits once and derives both their pictures and their animations from
 * that layout. StaffRollCreditLines gives each line a rectangle in the credit's texture and an
 * offset down the screen. StaffRollArtCells gathers those lines by texture for PaintStaffRoll to
 * draw, while StandInCreditAnimation cuts the same rectangles into pieces. The layout is worked
 * out afresh on each call from the credit tables, so a change to a table or to the name count
 * moves strips in both outputs, and both must be written again together.
 */
#include "tools/datakit/lib/StandInStaffRoll.h"

#include "Game/Screen/StaffRollDefs.h"
#include "tools/datakit/lib/HgaWriter.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int32_t kStripW = 204, kStripH = 32;
// Offsets are between line centres: names sit at 40, 74 and 108 below the heading. A step of 34
// leaves 2 units between strips 32 high.
constexpr int16_t kFirstNameAt = 40, kNameStep = 34;
constexpr int32_t kMaxNames = 3;
constexpr uint32_t kHeadingInk = 0xFFFFD890u, kNameInk = 0xFFFFFFFFu, kEdge = 0xFF0A1430u;

// Invented names, built from syllables so that no two neighbours read alike.
std::string Name(uint32_t seed) {
    static const char* const kSyllables[] = {"KA", "RE", "MI", "TO", "SA", "NO", "VE", "LU",
                                             "DA", "RI", "ZO", "HA", "EL", "OR", "AN", "TI"};
    uint32_t h = seed * 2654435761u + 12345u;
    // Each call moves h on, so successive syllables differ even though they come from one seed.
    // Two and three syllables of two letters make every name 11 characters long with its space.
    const auto next = [&h] {
        h ^= h >> 13;
        h *= 0x5BD1E995u;
        h ^= h >> 15;
        return kSyllables[h % 16];
    };
    std::string first = std::string(next()) + next();
    std::string last = std::string(next()) + next() + next();
    return first + " " + last;
}

std::string Heading(const char* picture) {
    std::string s = picture;
    for (char& c : s)
        c = c == '_' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool SectionTitle(const std::string& picture) {
    // The length test also keeps size() - 6 from wrapping round on short names.
    return picture == "cast" ||
           (picture.size() > 6 && picture.compare(picture.size() - 6, 6, "_staff") == 0);
}

// Lines a credit shows: a section title alone; otherwise as many names as fit in the gap
// before the next credit (it follows 2 units a frame of its delay behind).
int32_t NameCount(int32_t row) {
    const char* picture = StaffRollCreditPicture(row);
    if (SectionTitle(picture)) return 0;
    const int32_t gap =
        row + 1 < kStaffRollClosingCredit ? 2 * StaffRollCredits[row + 1].delay : 400;
    int32_t names = 1;
    // Adds a name while its centre, plus half its own strip and half the next heading's, stays
    // within the gap. A delay of 60 gives a gap of 120: the second name needs 106 and fits, the
    // third needs 140 and does not. The first name is given however small the gap.
    while (names < kMaxNames && kFirstNameAt + kNameStep * names + 2 * kStripH / 2 <= gap)
        ++names;
    return names;
}

// Strips of a texture taken in row order by the credits that use it, in credit order.
KitRect Strip(int32_t texture, int32_t k) {
    // Fills left to right, then down: at a width of 512 there are 2 columns, so strip 3 is at
    // (204, 32). A texture narrower than one strip would divide by zero.
    const int32_t columns = int32_t(StaffRollTextureSizes[texture].x) / kStripW;
    return {(k % columns) * kStripW, (k / columns) * kStripH, kStripW, kStripH};
}

int32_t StripCapacity(int32_t texture) {
    const SVec2& size = StaffRollTextureSizes[texture];
    return (int32_t(size.x) / kStripW) * (int32_t(size.y) / kStripH);
}

} // namespace

std::vector<StaffRollLine> StaffRollCreditLines(int32_t row) {
    if (row < 0 || row >= kStaffRollCredits) return {};
    const StaffRollCreditRow& r = StaffRollCredits[row];
    // The opening and closing images: one wide panel each on texture 2.
    if (row == 0) return {{{16, 8, 480, 112}, 0, "STAFF", true}};
    if (row == kStaffRollClosingCredit) return {{{16, 136, 480, 112}, 0, "SEE YOU", true}};
    // Counts the strips taken by earlier credits on this texture. It starts at row 1 because row 0
    // has a panel instead of strips.
    int32_t first = 0;
    for (int32_t i = 1; i < row; ++i)
        if (StaffRollCredits[i].texture == r.texture) first += 1 + NameCount(i);
    std::vector<StaffRollLine> lines;
    const int32_t names = NameCount(row);
    // A credit that does not fit whole gets no lines at all, and neither do later strip credits on
    // that texture, as its strips still count towards their start.
    if (first + 1 + names > StripCapacity(r.texture)) return {};
    lines.push_back({Strip(r.texture, first), 0, Heading(StaffRollCreditPicture(row)), true});
    for (int32_t n = 0; n < names; ++n)
        lines.push_back({Strip(r.texture, first + 1 + n), int16_t(kFirstNameAt + kNameStep * n),
                         Name(uint32_t(row * 8 + n)), false});
    return lines;
}

std::vector<FrontEndArtCell> StaffRollArtCells(const std::string&, uint32_t image) {
    std::vector<FrontEndArtCell> cells;
    for (int32_t row = 0; row < kStaffRollCredits; ++row) {
        if (uint32_t(StaffRollCredits[row].texture) != image) continue;
        for (const StaffRollLine& l : StaffRollCreditLines(row)) {
            FrontEndArtCell c{l.rect, l.text, false, false};
            c.word = l.heading;
            cells.push_back(c);
        }
    }
    return cells;
}

// Each line its text centred in its cell with a dark edge: headings in warm gold, names in
// white; the wide panels large, with a soft blue glow behind.
void PaintStaffRoll(Canvas& canvas, const std::vector<FrontEndArtCell>& cells) {
    for (const FrontEndArtCell& c : cells) {
        const KitRect& r = c.rect;
        // Strips touch in the texture, so the clip keeps a texel free on each side against edges
        // spilling into a neighbour.
        canvas.SetClip({r.x + 1, r.y + 1, r.w - 2, r.h - 2});
        const bool panel = r.h > kStripH;
        const float cx = float(r.x) + float(r.w) * 0.5f, cy = float(r.y) + float(r.h) * 0.5f;
        if (panel)
            canvas.Glow(cx, cy, float(r.w) * 0.45f, float(r.h) * 0.4f, 0x80406CFFu, 0x00406CFFu);
        // The largest size at which the text fits, taking a letter as 0.62 of its size wide. An
        // 11-letter name in 196 texels could be 28, so the cap of 20 decides; a 20-letter heading
        // drops to 15. An empty label counts as one letter to avoid dividing by zero.
        const int32_t fit =
            int32_t(float(r.w - 8) / (0.62f * float(std::max<size_t>(1, c.label.size()))));
        const int32_t px = std::min(panel ? 72 : (c.word ? 24 : 20), fit);
        const float y = cy - float(px) * 0.62f;
        const uint32_t ink = c.word && !panel ? kHeadingInk : kNameInk;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}})
            canvas.Text(cx + float(dx), y + float(dy), px, c.label, kEdge, true);
        canvas.Text(cx, y, px, c.label, ink, true);
    }
    canvas.ResetClip();
}

std::vector<KitRect> StaffRollParticleCells(uint32_t, uint32_t, uint32_t) {
    return {kStaffRollSmallLight[0], kStaffRollSmallLight[1], kStaffRollBigLight};
}

std::vector<uint8_t> StandInCreditAnimation(int32_t row) {
    HgaFrameSpec frame{60, {}};
    // The right and bottom texels are inclusive, hence the - 1. A credit without lines still gives
    // a frame, with no pieces in it.
    for (const StaffRollLine& l : StaffRollCreditLines(row))
        frame.pieces.push_back(MakeHgaPiece(int16_t(l.rect.x), int16_t(l.rect.y),
                                            int16_t(l.rect.x + l.rect.w - 1),
                                            int16_t(l.rect.y + l.rect.h - 1), 0, l.offsetY));
    return BuildHga({frame});
}

std::vector<uint8_t> StandInStaffRollLight(bool big) {
    const auto piece = [](const KitRect& r) {
        return MakeHgaPiece(int16_t(r.x), int16_t(r.y), int16_t(r.x + r.w - 1),
                            int16_t(r.y + r.h - 1));
    };
    if (big) return BuildHga({{8, {piece(kStaffRollBigLight)}}});
    return BuildHga({{6, {piece(kStaffRollSmallLight[0])}}, {6, {piece(kStaffRollSmallLight[1])}}});
}

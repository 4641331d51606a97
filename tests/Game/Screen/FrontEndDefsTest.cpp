// The front-end definitions: the UV rule and mirrors of their cells, the slot tables
// against each other, the name-entry map, the face lists, the checked countdown lookup, the
// rows the screens' art fixes against the built cells, and the layout's rectangles against
// their images and each other.
#include "Game/Screen/FrontEndDefs.h"
#include "Game/Screen/FrontEndLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the tables that BuildFrontEndDefs fills, both against numbers written out by hand and
// against each other. A cell is cut from a rectangle of an image, and slot tables then name cells
// by index and give them positions, so an error in one table shows up as a wrong picture or a
// wrong place in another. The fixture builds the global tables before each of its tests, which
// lets any of them run alone. The final test needs no built cells: it walks the layout's
// rectangles directly and compares them in pairs.
class FrontEndDefs : public ::testing::Test {
protected:
    void SetUp() override { BuildFrontEndDefs(); }
};

// Corners 0 and 1 are the top left and top right, 2 and 3 the bottom ones. A mirror swaps u within
// each of those pairs and keeps v, size and texture. The pivot is left out on purpose, because
// mirrored arrows may have different ones.
void ExpectMirrorOf(const SGpCell& mirrored, const SGpCell& plain) {
    EXPECT_EQ(mirrored.texture, plain.texture);
    EXPECT_EQ(mirrored.size.x, plain.size.x);
    EXPECT_EQ(mirrored.size.y, plain.size.y);
    for (int32_t row = 0; row < 4; row += 2) {
        EXPECT_EQ(mirrored.uv[row].x, plain.uv[row + 1].x) << row;
        EXPECT_EQ(mirrored.uv[row + 1].x, plain.uv[row].x) << row;
        EXPECT_EQ(mirrored.uv[row].y, plain.uv[row].y) << row;
        EXPECT_EQ(mirrored.uv[row + 1].y, plain.uv[row + 1].y) << row;
    }
}

TEST_F(FrontEndDefs, CellsStopOneTexelShortAndMirrorsExchangeOnlyTheirU) {
    // A 32-texel-wide cell at x 0 of a 256-texel texture spans u 0 to 31/256.
    SRsc* slot = nullptr;
    // The slot holds no image, so the cut has to work from the width and height given here and not
    // from a loaded texture.
    const FrontEndImage image = {&slot, "", 0, 256, 64};
    // The far edge is start + size - 1: across, 0 + 32 - 1 = 31 of 256, and down, 16 + 8 - 1 = 23
    // of 64. Dividing by powers of two is exact in float, so plain equality is enough.
    const SGpCell c = CutFrontEndCell(image, {0, 16, 32, 8, 3, 4}, 0);
    EXPECT_EQ(c.uv[0].x, 0.0f);
    EXPECT_EQ(c.uv[1].x, 31.0f / 256);
    EXPECT_EQ(c.uv[0].y, 16.0f / 64);
    EXPECT_EQ(c.uv[2].y, 23.0f / 64);
    EXPECT_EQ(c.offset.x, 3.0f);
    EXPECT_EQ(c.offset.y, 4.0f);

    // The mode select's arrows share one rectangle of the character select's image 1 and
    // keep their own pivots; the character select's arrow and its mirror image likewise.
    const SGpCell& left = ModeSelectCells[21];
    // The shared rectangle starts at 132,4 and is 18 x 22, so its last texel is 132 + 18 - 1 = 149
    // across and 4 + 22 - 1 = 25 down.
    const SGpCell& right = ModeSelectCells[22];
    EXPECT_EQ(right.texture, (SGpTexRef{&CharSelectTex, 1}));
    EXPECT_EQ(right.uv[0].x, 132.0f / 512);
    EXPECT_EQ(right.uv[3].x, 149.0f / 512);
    EXPECT_EQ(right.uv[3].y, 25.0f / 512);
    ExpectMirrorOf(left, right);
    EXPECT_EQ(left.offset.x, 9.0f);
    EXPECT_EQ(left.offset.y, 11.0f);
    EXPECT_EQ(right.offset.x, 7.0f);
    EXPECT_EQ(right.offset.y, 11.0f);
    ExpectMirrorOf(CharSelectCells[25], CharSelectCells[24]);
    // Equal UVs at all four corners show that both screens' arrows are cut from the same
    // rectangle, though they sit in different tables.
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(CharSelectCells[24].uv[k].x, right.uv[k].x);
        EXPECT_EQ(CharSelectCells[24].uv[k].y, right.uv[k].y);
    }
}

// Slots 0 to 3 are the headings, then each row takes two slots per choice, a frame followed by its
// label. All choices of a row use the same frame cell, 5 + r, and each has its own label cell. For
// row 1, which starts at slot 14 with labels from cell 14, choice 1 has its frame in slot 16 and
// its label, cell 15, in slot 17.
TEST_F(FrontEndDefs, ModeSelectRowsDrawTheirFrameAndLabelAtOnePlace) {
    const int32_t firstLabel[4] = {9, 14, 16, 19};
    int32_t slot = 4;
    for (int32_t r = 0; r < 4; ++r) {
        // Asserted, not just expected, because the slots checked below are counted from this
        // value.
        ASSERT_EQ(ModeSelectRowFirstSlot[r], slot) << "rows follow each other";
        EXPECT_EQ(ModeSelectSlotCell[r], r) << "heading";
        for (int32_t j = 0; j < ModeSelectRowChoices[r]; ++j) {
            const int32_t frame = ModeSelectRowFirstSlot[r] + 2 * j;
            EXPECT_EQ(ModeSelectSlotCell[frame], 5 + r) << r << "," << j;
            EXPECT_EQ(ModeSelectSlotCell[frame + 1], firstLabel[r] + j) << r << "," << j;
            // Frame and label, and all choices of the row, must share the position of the row's
            // first slot; a choice placed elsewhere would make the row jump when the selection
            // changes.
            for (int32_t s : {frame, frame + 1}) {
                EXPECT_EQ(ModeSelectSlotPos[s].x, ModeSelectSlotPos[slot].x) << s;
                EXPECT_EQ(ModeSelectSlotPos[s].y, ModeSelectSlotPos[slot].y) << s;
            }
        }
        // Moves on to where the next row must begin. Twelve choices in all take 24 slots, so the
        // count that began at 4 ends at 28, where the bar and the arrows follow.
        slot += 2 * ModeSelectRowChoices[r];
    }
    EXPECT_EQ(slot, 28);
    EXPECT_EQ(ModeSelectSlotCell[28], 4) << "the bar";
    EXPECT_EQ(ModeSelectSlotCell[29], 21) << "the left arrow";
    EXPECT_EQ(ModeSelectSlotCell[30], 22) << "the right arrow";
    EXPECT_EQ(ModeSelectSlotPos[29].x, -224.0f);
    EXPECT_EQ(ModeSelectSlotPos[30].x, 224.0f);
}

// Tile t is cell 31 + t, so tile 9 is cell 40. Slot 9 has no place of its own: its tile and cursor
// must stay on slot 7's position, and moving one slot means moving the other.
TEST_F(FrontEndDefs, SelectionSlotsShowTheirTilesAndValueNineStandsInSlotSeven) {
    for (int32_t s = 0; s < kCharSelectSlots; ++s)
        EXPECT_EQ(CharSelectSlotCell[s], 31 + CharSelectSlotTile[s]) << s;
    EXPECT_EQ(CharSelectSlotTile[9], 9);
    EXPECT_EQ(CharSelectSlotCell[9], 40);
    EXPECT_EQ(CharSelectTilePos[9].x, CharSelectTilePos[7].x);
    EXPECT_EQ(CharSelectTilePos[9].y, CharSelectTilePos[7].y);
    EXPECT_EQ(CharSelectCursorPos[9].x, CharSelectCursorPos[7].x);
    EXPECT_EQ(CharSelectCursorPos[9].y, CharSelectCursorPos[7].y);
    // Tile 9 is its own picture, 85 x 58 at (336, 284).
    const SGpCell& tile9 = CharSelectCells[40];
    EXPECT_EQ(tile9.uv[0].x, 336.0f / 512);
    EXPECT_EQ(tile9.uv[0].y, 284.0f / 512);
    EXPECT_EQ(tile9.size.x, 85.0f);
    EXPECT_EQ(tile9.size.y, 58.0f);
    // The selectable characters: VARO, ZALINE and OSPEL in slots 5, 1 and 0.
    EXPECT_EQ(CharSelectSlotChar[5], 0);
    EXPECT_EQ(CharSelectSlotChar[1], 2);
    EXPECT_EQ(CharSelectSlotChar[0], 8);
}

// The map is indexed by character code minus 0x20, so a space reads entry 0 and 'A' reads entry
// 33. A character without a glyph gets 23, the cell of 'X' when 'A' is 0. Codes below 0x20 would
// give a negative index and must not be looked up.
TEST_F(FrontEndDefs, NameCharactersMapToGlyphsAndTheRestToX) {
    const std::pair<char, int32_t> cases[] = {
        {'A', 0},  {'Z', 25}, {'0', 26}, {'9', 35}, {'?', 36}, {'@', 37}, {'!', 38},
        {'#', 39}, {'$', 40}, {'&', 41}, {',', 42}, {'.', 43}, {'/', 44}, {'-', 45},
        {' ', 46}, {'<', 23}, {'>', 23}, {':', 23}, {'_', 23}, {'"', 23}, {'[', 23},
    };
    for (auto [c, cell] : cases)
        EXPECT_EQ(NameEntryCharMap[c - 0x20], cell) << c;
    // Covers every entry, including characters not listed above, so that no mapped value can index
    // past the font's cells.
    for (uint8_t v : NameEntryCharMap)
        EXPECT_LT(v, kNameEntryFontCells);
    // The bands' rows, from the field's top edge.
    EXPECT_EQ(NameEntryBandPos[0].x, -64.0f);
    EXPECT_EQ(NameEntryBandPos[0].y, -260.0f);
    EXPECT_EQ(NameEntryBandPos[1].y, -172.0f);
}

// The ids tried run from -1 to 20, beyond the listed ones at both ends and through the gaps
// between them, so ids without a face are shown to give null rather than a neighbour's list.
TEST_F(FrontEndDefs, OnlySixCharacterIdsHaveAResultFace) {
    const std::pair<int32_t, const char*> faces[] = {
        {0, "\\Face\\varo1p0"}, {1, "\\Face\\varo2p0"},  {4, "\\Face\\zal1p0"},
        {5, "\\Face\\zal2p0"},  {16, "\\Face\\ospe1p0"}, {17, "\\Face\\ospe2p0"},
    };
    for (int32_t id = -1; id <= 20; ++id) {
        // A found list holds one image row that loads into GameResultFaceLoad, then a row whose
        // slot is null. Whoever walks the list relies on that null to stop.
        const SRscEntry* list = GameResultFaceRscListFor(id);
        const char* want = nullptr;
        for (auto [i, name] : faces)
            if (i == id) want = name;
        if (!want) {
            EXPECT_EQ(list, nullptr) << id;
            continue;
        }
        ASSERT_NE(list, nullptr) << id;
        EXPECT_STREQ(list[0].name, want);
        EXPECT_EQ(list[0].slot, &GameResultFaceLoad);
        EXPECT_EQ(list[0].tag, kRscTagImage);
        EXPECT_EQ(list[1].slot, nullptr) << "then the end row";
    }
    // Halves of 204.8 x 256 texels; ids 14 and 15 take them 32 texels further right.
    EXPECT_EQ(GameResultFaceHalves[1].uv[0].y, 0.5f);
    // The one-texel rule holds for fractional widths too: 204.8 - 1 = 203.8.
    EXPECT_EQ(GameResultFaceHalves[0].uv[1].x, 203.8f / 512);
    EXPECT_EQ(GameResultFaceHalvesA[0].uv[1].x, GameResultFaceHalves[0].uv[1].x);
    EXPECT_EQ(GameResultFaceHalvesB[0].uv[0].x, 32.0f / 512);
}

// The rows fit one rule: the index is code - '0', plus 11 for the small set, and must lie in 0 to
// 20. Small '%' is 37 - 48 + 11 = 0 and finds a cell, while '$' gives -1 and finds none. Small ':'
// gives 21, one past the end, as does large 'E', 69 - 48.
TEST_F(FrontEndDefs, CountdownCharactersFindTheirCellsAndOthersNone) {
    struct Case {
        uint8_t code;
        bool small;
        int32_t cell; // -1: none
    };
    const Case cases[] = {
        {'0', false, 0},  {'9', false, 9},  {':', false, 10}, {'0', true, 11}, {'9', true, 20},
        {':', true, -1},  {'/', false, -1}, {' ', true, -1},  {0, false, -1},  {0xFF, true, -1},
        {'E', false, -1}, {'$', true, -1},  {'%', true, 0},
    };
    for (const Case& c : cases) {
        // Compared by address, so the lookup must hand out the table's own cell and not a copy.
        const SGpCell* cell = CountdownDigitCell(c.code, c.small);
        if (c.cell < 0)
            EXPECT_EQ(cell, nullptr) << int(c.code) << (c.small ? " small" : " large");
        else
            EXPECT_EQ(cell, &CountdownDigitCells[c.cell]) << int(c.code);
    }
    EXPECT_EQ(CountdownDigitCells[10].texture, (SGpTexRef{&ImgK3I01, 0}));
}

// The rows the screens' art fixes, as given: table, cell, rectangle, pivot, texture size.
struct Given {
    const SGpCell* cells;
    int32_t index;
    // Rectangle, pivot and texture size are floats so that the divisions in the test are not
    // integer divisions, which would give 0 for almost every UV.
    float x, y, w, h, px, py, tw, th;
};

// Works out each cell again from its given row. The first, 167 x 13 at 463,7 in a 1024 x 512
// texture, must span u from 463 to 629 over 1024 and v from 7 to 19 over 512.
TEST_F(FrontEndDefs, EveryGivenRowIsTheCellBuilt) {
    const Given given[] = {
        {ModeSelectCells, 0, 463, 7, 167, 13, 83, 6, 1024, 512},
        {ModeSelectCells, 3, 952, 7, 51, 13, 25, 6, 1024, 512},
        {ModeSelectCells, 4, 2, 2, 449, 19, 224, 9, 1024, 512},
        {ModeSelectCells, 5, 2, 23, 424, 99, 211, 49, 1024, 512},
        {ModeSelectCells, 8, 2, 328, 424, 100, 211, 49, 1024, 512},
        {ModeSelectCells, 9, 434, 49, 202, 76, 100, 37, 1024, 512},
        {ModeSelectCells, 14, 646, 33, 358, 62, 178, 30, 1024, 512},
        {ModeSelectCells, 20, 314, 439, 329, 60, 164, 29, 1024, 512},
        {ModeSelectCells, 22, 132, 4, 18, 22, 7, 11, 512, 512},
        {CharSelectCells, 0, 4, 4, 45, 641, 22, 320, 512, 1024},
        {CharSelectCells, 1, 52, 4, 45, 641, 22, 320, 512, 1024},
        {CharSelectCells, 2, 103, 19, 36, 310, 18, 155, 512, 1024},
        {CharSelectCells, 10, 262, 19, 38, 442, 19, 221, 512, 1024},
        {CharSelectCells, 12, 384, 468, 11, 111, 5, 55, 512, 1024},
        {CharSelectCells, 21, 241, 470, 9, 91, 4, 45, 512, 1024},
        {CharSelectCells, 22, 0, 0, 65, 34, 32, 17, 512, 512},
        {CharSelectCells, 23, 65, 0, 65, 34, 32, 17, 512, 512},
        {CharSelectCells, 24, 132, 4, 18, 22, 9, 11, 512, 512},
        {CharSelectCells, 26, 332, 0, 108, 19, 54, 9, 512, 512},
        {CharSelectCells, 27, 420, 20, 8, 8, 4, 4, 512, 512},
        {CharSelectCells, 28, 0, 36, 177, 59, 88, 29, 512, 512},
        {CharSelectCells, 29, 176, 36, 177, 59, 88, 29, 512, 512},
        {CharSelectCells, 30, 0, 96, 427, 128, 213, 64, 512, 512},
        {CharSelectCells, 31, 0, 284, 85, 58, 42, 29, 512, 512},
        {CharSelectCells, 35, 0, 224, 85, 58, 42, 29, 512, 512},
        {CharSelectCells, 40, 336, 284, 85, 58, 42, 29, 512, 512},
        {CharSelectCells, 41, 152, 0, 88, 32, 44, 16, 512, 512},
        {CharSelectCells, 42, 239, 0, 88, 32, 44, 16, 512, 512},
        {CharSelectCells, 43, 3, 344, 371, 19, 185, 9, 512, 512},
        {CharSelectCells, 76, 0, 0, 157, 36, 78, 18, 512, 512},
        {CharSelectCells, 86, 160, 0, 158, 36, 79, 18, 512, 512},
        {&ContinueCaptionCell, 0, 0, 0, 201, 26, 100, 13, 256, 32},
        {GameOverLetterCells, 0, 0, 0, 33, 34, 16, 16, 32, 512},
        {GameOverLetterCells, 3, 1, 117, 32, 39, 15, 19, 32, 512},
        {GameResultGradeCells, 0, 131, 144, 29, 21, 14, 10, 256, 256},
        {GameResultGradeCells, 8, 200, 165, 38, 21, 19, 10, 256, 256},
        {GameResultGradeCells, 15, 198, 207, 22, 20, 11, 10, 256, 256},
        {GameResultRowLabelCells, 0, 4, 4, 142, 17, 0, 0, 256, 256},
        {GameResultRowLabelCells, 9, 5, 162, 156, 17, 0, 0, 256, 256},
        {GameResultClassCells, 0, 127, 47, 128, 38, 128, 19, 256, 256},
        {GameResultClassCells, 7, 2, 7, 126, 38, 126, 19, 256, 256},
        {GameResultTitleCells, 0, 59, 4, 188, 39, 188, 19, 256, 256},
        {GameResultTitleCells, 1, 92, 2, 157, 37, 157, 18, 256, 256},
        {GameResultTitleCells, 10, 150, 148, 97, 39, 97, 19, 256, 256},
        {CountdownDigitCells, 0, 1, 1, 19, 20, 9, 9, 256, 64},
        {CountdownDigitCells, 1, 27, 0, 9, 21, 4, 10, 256, 64},
        {CountdownDigitCells, 10, 202, 15, 6, 6, 5, -7, 256, 64},
        {CountdownDigitCells, 11, 1, 33, 13, 15, 6, 4, 256, 64},
        {NameEntryFontCells, 45, 175, 40, 13, 7, 6, 3, 256, 256},
        {NameEntryFontCells, 46, 191, 0, 6, 22, 3, 11, 256, 256},
    };
    for (const Given& g : given) {
        const SGpCell& c = g.cells[g.index];
        SCOPED_TRACE(testing::Message() << "cell " << g.index << " at " << g.x << "," << g.y);
        EXPECT_FLOAT_EQ(c.uv[0].x, g.x / g.tw);
        EXPECT_FLOAT_EQ(c.uv[0].y, g.y / g.th);
        // Corner 3 is diagonally opposite corner 0, so the two together fix all four edges of the
        // rectangle.
        EXPECT_FLOAT_EQ(c.uv[3].x, (g.x + g.w - 1) / g.tw);
        EXPECT_FLOAT_EQ(c.uv[3].y, (g.y + g.h - 1) / g.th);
        EXPECT_EQ(c.size.x, g.w);
        EXPECT_EQ(c.size.y, g.h);
        // The pivot is given and cannot be worked out from the size. Many cells have it near the
        // middle, but the result's class and title cells have it at their full width, which lines
        // them up by their right edge, its row labels at 0, and the countdown's colon even has a
        // negative one, -7.
        EXPECT_EQ(c.offset.x, g.px);
        EXPECT_EQ(c.offset.y, g.py);
    }
    // The blocks' images.
    EXPECT_EQ(CharSelectCells[21].texture, (SGpTexRef{&CharSelectTex, 0}));
    // Cells 75 and 76 lie on either side of a change of image, so a block that is one cell too
    // long or too short shows here.
    EXPECT_EQ(CharSelectCells[75].texture, (SGpTexRef{&CharSelectTex, 1}));
    EXPECT_EQ(CharSelectCells[76].texture, (SGpTexRef{&CharSelectTex, 2}));
    EXPECT_EQ(ModeSelectCells[20].texture, (SGpTexRef{&ModeSelectTex, 0}));
    EXPECT_EQ(GameResultClassCells[8].texture, (SGpTexRef{&GameResultTex, 2}));
    EXPECT_EQ(GameResultTitleCells[0].texture, (SGpTexRef{&GameResultTex, 4}));
    // Title 7 comes from image 3 while 0 and 8 come from image 4, so the titles cannot be treated
    // as one run of a single image.
    EXPECT_EQ(GameResultTitleCells[7].texture, (SGpTexRef{&GameResultTex, 3}));
    EXPECT_EQ(GameResultTitleCells[8].texture, (SGpTexRef{&GameResultTex, 4}));
    EXPECT_EQ(GameResultGradeCells[3].texture, (SGpTexRef{&GameResultMarkTex, 0}));
    EXPECT_EQ(GameOverLetterCells[7].texture, (SGpTexRef{&ImgGame01, 1}));
    EXPECT_EQ(ContinueCaptionCell.texture, (SGpTexRef{&ImgGame01, 2}));
    EXPECT_EQ(NameEntryFontCells[0].texture, (SGpTexRef{&NameEntryTex, 0}));
}

// First gathers every rectangle of every table along with its image, then compares all pairs,
// since cells that share an image may come from different tables.
TEST(FrontEndLayout, RectanglesLieInsideTheirImagesWithoutOverlapping) {
    struct Placed {
        const FrontEndImage* image;
        CellRect r;
        std::string what;
    };
    std::vector<Placed> placed;
    int32_t count = 0;
    const FrontEndTable* const* tables = FrontEndTables(&count);
    for (int32_t t = 0; t < count; ++t) {
        const FrontEndTable& table = *tables[t];
        for (int32_t i = 0; i < table.count; ++i) {
            const std::string what = std::string(table.name) + "[" + std::to_string(i) + "]";
            // The block tells which image the cell is cut from. It is asserted because everything
            // below reads through it.
            const FrontEndBlock* b = FrontEndBlockOf(table, i);
            ASSERT_NE(b, nullptr) << what << " has no block";
            const CellRect& r = table.rects[i];
            // Inside as far as the UVs reach.
            EXPECT_GE(r.x, 0) << what;
            EXPECT_GE(r.y, 0) << what;
            // The bound takes in the last texel, not the full width: game-over letter 0 is 33 wide
            // in a 32-wide image, and 0 + 33 - 1 = 32 just passes.
            EXPECT_LE(r.x + r.w - 1, b->image->w) << what;
            EXPECT_LE(r.y + r.h - 1, b->image->h) << what;
            EXPECT_GT(r.w, 0) << what;
            EXPECT_GT(r.h, 0) << what;
            // Only blocks with a glyph string are checked; it needs one character per cell, or
            // characters and cells would fall out of step.
            if (b->glyphs) {
                EXPECT_EQ(std::strlen(b->glyphs), size_t(b->count)) << what;
            }
            placed.push_back({b->image, r, what});
        }
    }
    // Images are matched by list name and index rather than by address, so two separate
    // descriptions of one picture still count as the same.
    const auto sameImage = [](const FrontEndImage* a, const FrontEndImage* b) {
        return a->image == b->image && std::strcmp(a->list, b->list) == 0;
    };
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            // The inner loop starts at a + 1, so each pair is compared once and no rectangle is
            // compared with itself.
            const Placed &p = placed[a], &q = placed[b];
            if (!sameImage(p.image, q.image)) continue;
            const CellRect &r = p.r, &s = q.r;
            if (r.x == s.x && r.y == s.y && r.w == s.w && r.h == s.h) continue; // mirrors, reuse
            // One shared column or row of texels is allowed, because a cell's UVs stop one short.
            // Character select cell 28 starts at x 0 and is 177 wide, cell 29 starts at 176, and 0
            // + 177 - 1 <= 176 holds.
            const bool apart = r.x + r.w - 1 <= s.x || s.x + s.w - 1 <= r.x ||
                               r.y + r.h - 1 <= s.y || s.y + s.h - 1 <= r.y;
            EXPECT_TRUE(apart) << p.what << " and " << q.what;
        }
}

} // namespace

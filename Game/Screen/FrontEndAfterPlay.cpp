/*
 * Holds the resource lists, handle slots, colours and positions of the screens after play, and
 * turns the layout tables into drawable cells. The lists and constants are ready before any code
 * runs, while the cells and the band positions are not usable until BuildFrontEndAfterPlay has
 * filled them. Two lookups sit on top of this data and both answer null when nothing matches, so
 * callers must test the result.
 */
#include "Game/Screen/FrontEndAfterPlay.h"

#include "Game/Core/Game.h"
#include "Game/Screen/FrontEndLayout.h"
#include "Game/hgp/HgpRsc.h"

// --- Continue and game over.

SGpCell ContinueCaptionCell;
SGpCell GameOverLetterCells[8];
// Neighbours stand 40 apart except the fourth and fifth, at -40 and 40: that gap of 80 splits the
// eight letters into two words of four.
constinit const SVec2 GameOverLetterOffsets[8] = {{0, -160}, {0, -120}, {0, -80}, {0, -40},
                                                  {0, 40},   {0, 80},   {0, 120}, {0, 160}};

// --- Game result.

SRsc* GameResultTex = nullptr;
SRsc* GameResultMarkTex = nullptr;
constinit const SRscEntry GameResultRscList[3] = {
    {&GameResultTex, kRscTagImage, "\\common\\gresult"},
    {&GameResultMarkTex, kRscTagImage, "\\common\\s_result"},
    {},
};
// Each face list fills this one slot, so it can name only one face at a time; the cells of all
// three half pairs are cut against it.
SRsc* GameResultFaceLoad = nullptr;
SRsc* GameResultFace1P = nullptr;
SRsc* GameResultFace2P = nullptr;
// In the order of the factory indexes they serve: 0, 1, 4, 5, 16, 17.
constinit const SRscEntry GameResultFaceRscLists[kGameResultFaceLists][2] = {
    {{&GameResultFaceLoad, kRscTagImage, "\\Face\\varo1p0"}, {}},
    {{&GameResultFaceLoad, kRscTagImage, "\\Face\\varo2p0"}, {}},
    {{&GameResultFaceLoad, kRscTagImage, "\\Face\\zal1p0"}, {}},
    {{&GameResultFaceLoad, kRscTagImage, "\\Face\\zal2p0"}, {}},
    {{&GameResultFaceLoad, kRscTagImage, "\\Face\\ospe1p0"}, {}},
    {{&GameResultFaceLoad, kRscTagImage, "\\Face\\ospe2p0"}, {}},
};
SGpCell GameResultFaceHalves[2];
SGpCell GameResultFaceHalvesA[2];
SGpCell GameResultFaceHalvesB[2];
SGpCell GameResultGradeCells[16];
SGpCell GameResultRowLabelCells[10];
SGpCell GameResultClassCells[16];
SGpCell GameResultTitleCells[11];
constinit const SVec2 GameResultSpriteScale = {1, 1};
constinit const SVec4 GameResultBandBlue = {0, 0, 1};
constinit const SVec4 GameResultBandWhite = {1, 1, 1};
constinit const SVec4 GameResultTextColor = {1, 1, 1};

// The position of the index in kIds is also the row of the lists, so both must keep one order: 16
// is found at position 4 and gives the fifth list, while 2 matches nothing and gives null.
const SRscEntry* GameResultFaceRscListFor(int32_t factoryIndex) {
    constexpr int32_t kIds[kGameResultFaceLists] = {0, 1, 4, 5, 16, 17};
    for (int32_t i = 0; i < kGameResultFaceLists; ++i)
        if (kIds[i] == factoryIndex) return GameResultFaceRscLists[i];
    return nullptr;
}

// --- Trial notice.

SRsc* TaikenTex = nullptr;
constinit const SRscEntry TaikenRscList[2] = {{&TaikenTex, kRscTagImage, "\\Module\\taiken"}, {}};

// --- Ranking display.

SRsc* HighScoreTex = nullptr;
SRsc* HighScoreAnims1 = nullptr;
SRsc* HighScoreAnims2 = nullptr;
constinit const SRscEntry HighScoreRscList[4] = {
    {&HighScoreTex, kRscTagImage, "\\module\\srank"},
    {&HighScoreAnims1, kRscTagHgp, "\\module\\srank01"},
    {&HighScoreAnims2, kRscTagHgp, "\\module\\srank02"},
    {},
};
// 144 plus the name's width for the characters.
constinit const float RankPlateWidths[14] = {216, 247, 294, 244, 203, 244, 224,
                                             211, 239, 233, 50,  52,  30,  0};

// --- Countdown widget.

SGpCell CountdownDigitCells[kCountdownDigitCells];
constinit const SVec4 CountdownStyles[7] = {
    {-0.111111f, 0, 0, 0},     {-0.111111f, 0, 0, 0},         {-0.161111f, 0.027778f, 0, 0},
    {-0.275f, 0.27499f, 0, 0}, {-0.233334f, 0.222222f, 0, 0}, {0.111111f, 0.027778f, 0, 0},
    {-0.111111f, 0, 0, 0},
};
constinit const SVec4 HudCountdownPos2P = {96, 248, 0, 0};

const SGpCell* CountdownDigitCell(uint8_t code, bool small) {
    // A colon or any other non-digit of the small text, and any code below the digits,
    // falls outside the table.
    const int32_t i = int32_t(code) - (small ? 0x25 : 0x30);
    // For '7', 0x37, the large text reads cell 7 and the small text cell 18, the small digits
    // starting at 11. The small text's colon, 0x3A, gives 21, one past the last cell, hence null.
    return i >= 0 && i < kCountdownDigitCells ? &CountdownDigitCells[i] : nullptr;
}

// --- Name entry.

SRsc* NameEntryTex = nullptr;
SRsc* NameEntryAnims = nullptr;
SRsc* NameEntryIrTex = nullptr;
constinit const SRscEntry NameEntryRscList[4] = {
    {&NameEntryTex, kRscTagImage, "\\module\\nentry"},
    {&NameEntryAnims, kRscTagHgp, "\\module\\nentry"},
    {&NameEntryIrTex, kRscTagImage, "\\module\\ircode"},
    {},
};
// Indexed through NameEntryCharMap, whose entry for a character is its code less 0x20: 'A', 0x41,
// is entry 33 and gives cell 0.
SGpCell NameEntryFontCells[kNameEntryFontCells];
// Rows of 16 from 0x20.
constinit const uint8_t NameEntryCharMap[64] = {
    46, 38, 23, 39, 40, 23, 41, 23, 23, 23, 23, 23, 42, 45, 43, 44, // space to '/'
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 23, 23, 23, 23, 23, 36, // '0' to '?'
    37, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, // '@' to 'O'
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 23, 23, 23, 23, 23, // 'P' to '_'
};
constinit const SVec4 NameEntryTextColor = {0.65098f, 0.996078f, 1, 1};
constinit const SVec4 NameEntryBandBlue = {0, 0, 1};
constinit const SVec4 NameEntryBandWhite = {1, 1, 1};
SVec2 NameEntryBandPos[2] = {};
constinit const SVec2 NameEntryAnimPos[2] = {{36, -208}, {136, -208}};

namespace {

// The two halves of a face picture whose left edge is at x.
void CutFaceHalves(SGpCell* halves, float x) {
    // The image name stays empty because CutFrontEndCell reads only the slot, the image number and
    // the size.
    const FrontEndImage face = {&GameResultFaceLoad, "", 0, kGameResultFaceSize,
                                kGameResultFaceSize};
    for (int32_t h = 0; h < 2; ++h)
        halves[h] = CutFrontEndCell(
            face,
            {x, kGameResultFaceHalfH * float(h), kGameResultFaceHalfW, kGameResultFaceHalfH, 0, 0},
            0);
}

} // namespace

// Each array must have room for every cell of its layout table, since the cutter writes by table
// index without knowing the array's size.
void BuildFrontEndAfterPlay() {
    CutFrontEndCells(ContinueCaptionLayout, &ContinueCaptionCell);
    CutFrontEndCells(GameOverLetterLayout, GameOverLetterCells);
    CutFaceHalves(GameResultFaceHalves, 0);
    CutFaceHalves(GameResultFaceHalvesA, 0);
    CutFaceHalves(GameResultFaceHalvesB, kGameResultFaceHalfXB);
    CutFrontEndCells(GameResultGradeLayout, GameResultGradeCells);
    CutFrontEndCells(GameResultRowLabelLayout, GameResultRowLabelCells);
    CutFrontEndCells(GameResultClassLayout, GameResultClassCells);
    CutFrontEndCells(GameResultTitleLayout, GameResultTitleCells);
    CutFrontEndCells(CountdownDigitLayout, CountdownDigitCells);
    CutFrontEndCells(NameEntryFontLayout, NameEntryFontCells);
    // ScreenTop is read only at this point, so a later change of that edge needs another build;
    // the tops of the two bands stay 88 units apart.
    NameEntryBandPos[0] = SVec2(-64, ScreenTop() + 60);
    NameEntryBandPos[1] = SVec2(-64, ScreenTop() + 148);
}

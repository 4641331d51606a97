/*
 * Holds the constant tables behind the two selection screens and cuts their sprite cells from the
 * atlas layout. A selection slot leads to a tile, a cell and a character through three parallel
 * tables, and the tile in turn picks the banner and strip positions. The tables are
 * constant-initialised and can be read at any time, but the two cell arrays hold nothing usable
 * until BuildFrontEndSelect has run.
 */
#include "Game/Screen/FrontEndSelect.h"

#include "Game/Screen/FrontEndLayout.h"

// --- Mode select.

SRsc* ModeSelectTex = nullptr;
constinit const SRscEntry ModeSelectRscList[2] = {
    {&ModeSelectTex, kRscTagImage, "\\Module\\mode_select"}, {}};
SGpCell ModeSelectCells[kModeSelectCellCount];
// Row 1, choice 1 starts at slot 14 + 2 = 16, which gives frame cell 6, and slot 17 gives label
// cell 15.
constinit const uint8_t ModeSelectSlotCell[kModeSelectSlotCount] = {
    0, 1,  2, 3,  5, 9,  5, 10, 5, 11, 5, 12, 5, 13, 6, 14,
    6, 15, 7, 16, 7, 17, 7, 18, 8, 19, 8, 20, 4, 21, 22};
constinit const int32_t ModeSelectRowChoices[4] = {5, 2, 3, 2};
// Each entry is the one before it plus twice that row's choice count: 4, 4 + 10 = 14, 14 + 4 = 18,
// 18 + 6 = 24. The last row then ends at 28, the bar's slot, so a changed choice count moves every
// later slot.
constinit const int32_t ModeSelectRowFirstSlot[4] = {4, 14, 18, 24};
constinit const SVec2 ModeSelectSlotPos[kModeSelectSlotCount] = {
    {-119, -263}, {-112, -126}, {-70, 11},   {-177, 148}, {0, -203}, {0, -203}, {0, -203},
    {0, -203},    {0, -203},    {0, -203},   {0, -203},   {0, -203}, {0, -203}, {0, -203},
    {0, -66},     {0, -66},     {0, -66},    {0, -66},    {0, 71},   {0, 71},   {0, 71},
    {0, 71},      {0, 71},      {0, 71},     {0, 208},    {0, 208},  {0, 208},  {0, 208},
    {0, 280},     {-224, -200}, {224, -200},
};

// --- Character select.

SGpCell CharSelectCells[kCharSelectCellCount];
constinit const int32_t CharSelectSlotTile[kCharSelectSlots] = {4, 8, 3, 7, 6, 0, 5, 2, 1, 9};
// These are the tiles above plus 31 (slot 0: 31 + 4 = 35), so the two tables have to change
// together.
constinit const int32_t CharSelectSlotCell[kCharSelectSlots] = {35, 39, 34, 38, 37,
                                                                31, 36, 33, 32, 40};
// Character numbers are not tile numbers: slot 0 shows tile 4 but stands for character 8.
constinit const int32_t CharSelectSlotChar[kCharSelectSlots] = {8, 2, 6, 1, 7, 0, 4, 3, 5, 9};

constinit const SVec2 CharSelectSideBarPos1P = {20, 320};
constinit const SVec2 CharSelectSideBarPos2P = {460, 320};
constinit const SVec2 CharSelectPanelPos = {240, 540};
constinit const SVec2 CharSelectBarPos = {238, 614};
constinit const SVec2 CharSelectPromptPos = {239, 320};
constinit const SVec2 CharSelectMarkPos1P = {240, 320};
constinit const SVec2 CharSelectMarkPos2P = {240, 320};
// Entry 9 repeats slot 7's place: selection value 9 stands where slot 7 is.
constinit const SVec2 CharSelectTilePos[kCharSelectSlots] = {
    {72, 508},  {156, 508}, {240, 508}, {324, 508}, {408, 508},
    {113, 572}, {197, 572}, {281, 572}, {365, 572}, {281, 572},
};
// Each cursor sits at its tile's position plus (2, -22), so a moved tile needs its cursor moved
// too.
constinit const SVec2 CharSelectCursorPos[kCharSelectSlots] = {
    {74, 486},  {158, 486}, {242, 486}, {326, 486}, {410, 486},
    {115, 550}, {199, 550}, {283, 550}, {367, 550}, {283, 550},
};
// Indexed by tile, so a selection slot has to go through CharSelectSlotTile first: slot 0 reads
// entry 4.
constinit const SVec2 CharSelectBannerPos1P[10] = {
    {18, 176}, {17, 176}, {18, 178}, {17, 127}, {17, 150},
    {17, 202}, {17, 150}, {17, 181}, {18, 242}, {17, 217},
};
constinit const SVec2 CharSelectBannerPos2P[10] = {
    {462, 176}, {461, 176}, {462, 178}, {461, 127}, {461, 150},
    {461, 202}, {461, 150}, {461, 181}, {462, 242}, {461, 217},
};
constinit const SVec2 CharSelectStripPos1P[10] = {
    {6, 573}, {6, 573}, {6, 549}, {6, 576}, {6, 574},
    {6, 578}, {6, 588}, {6, 586}, {6, 576}, {6, 584},
};
constinit const SVec2 CharSelectStripPos2P[10] = {
    {471, 573}, {471, 573}, {471, 549}, {471, 576}, {471, 574},
    {471, 578}, {471, 588}, {471, 586}, {471, 576}, {471, 584},
};
// The panel slides the 209 units between the two.
constinit const SVec2 CharSelectTypePanelPos1P = {136, 444};
constinit const SVec2 CharSelectTypePanelPos2P = {345, 444};
// The tabs stand 32 units either side of their panel's x: 136 - 32 = 104 and 136 + 32 = 168.
constinit const SVec2 CharSelectTabPos1P[2] = {{104, 396}, {168, 396}};
constinit const SVec2 CharSelectTabPos2P[2] = {{313, 396}, {377, 396}};
constinit const SVec2 CharSelectArrowPos[2] = {{136, 396}, {347, 396}};
constinit const SVec2 CharSelectInfoPos[2] = {{137, 442}, {345, 442}};
constinit const SVec4 CharSelectDimColor = {1, 1, 1, 0.5f};
constinit const SVec2 CharSelectPlayerX[2] = {{-103, 0}, {108, 0}};
constinit const SVec2 SelectInfoFacePos1P = {-120, 0};
constinit const SVec2 SelectInfoFacePos2P = {120, 0};

// --- Face panel: the "1p" picture is the left side's face, "2p" the right side's.

SRsc* CharSelectFaceTex[kCharSelectFaceEntries] = {};
// The gap from entry 3 to entry 10 follows from side + 2 x slot: slot 5 owns entries 10 and 11.
constinit const SRscEntry CharSelectFaceRscList[7] = {
    {&CharSelectFaceTex[0], kRscTagImage, "\\csel\\face\\ospe1p"},
    {&CharSelectFaceTex[1], kRscTagImage, "\\csel\\face\\ospe2p"},
    {&CharSelectFaceTex[2], kRscTagImage, "\\csel\\face\\zal1p"},
    {&CharSelectFaceTex[3], kRscTagImage, "\\csel\\face\\zal2p"},
    {&CharSelectFaceTex[10], kRscTagImage, "\\csel\\face\\varo1p"},
    {&CharSelectFaceTex[11], kRscTagImage, "\\csel\\face\\varo2p"},
    {},
};

// The layout tables' counts decide how many cells are written, so they must match the sizes of the
// two arrays.
void BuildFrontEndSelect() {
    CutFrontEndCells(ModeSelectLayout, ModeSelectCells);
    CutFrontEndCells(CharSelectLayout, CharSelectCells);
}

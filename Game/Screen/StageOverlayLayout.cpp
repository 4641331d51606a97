/*
 * Describes three texture atlases as constant tables and cuts them into the cells the overlays
 * draw. Each atlas has a list of rectangles, whose position is the cell number, and a list of
 * blocks that group runs of those numbers under an image and a label. Table ties the two lists
 * together, and BuildStageOverlayCells turns each rectangle list into the cell array of the same
 * size.
 */
#include "Game/Screen/StageOverlayLayout.h"

#include "Game/Core/PlayScreenRsc.h"

// Not filled until BuildStageOverlayCells runs; each array shares its size constant with its
// rectangle table, so the two grow together.
SGpCell StageResultCells[kStageResultCellCount];
SGpCell StageTitleCells[kStageTitleCellCount];
SGpCell BgmTitleCells[kBgmTitleCellCount];

namespace {

// N and B are deduced from the arrays, so the counts cannot drift from the data. The table refers
// to the arrays rather than copying them, which is why they have to be static data.
template <int32_t N, int32_t B>
constexpr FrontEndTable Table(const char* name, const CellRect (&rects)[N],
                              const FrontEndBlock (&blocks)[B]) {
    return {name, rects, N, blocks, B};
}

// Holds the address of the image handle, not the handle's value, so the tables can be compile-time
// constants whatever the handle holds at run time.
constinit const FrontEndImage kResultImage = {&ImgSResult, "common/s_result", 0, 256, 256};
constinit const FrontEndImage kStageTitleImage = {&ImgK3E04, "Module/k3_e04", 0, 128, 256};
constinit const FrontEndImage kBgmTitleImage = {&ImgK3I04, "common/k3_i04", 0, 256, 256};

// All given by the screens' art, but the slider's right end, which the option menu gives.
constexpr CellRect kResultRects[kStageResultCellCount] = {
    // Row images.
    {2, 1, 100, 17, 0, 0},
    {2, 18, 128, 17, 0, 0},
    {1, 35, 151, 17, 0, 0},
    {2, 52, 170, 17, 0, 0},
    {2, 69, 142, 17, 0, 0},
    {2, 86, 170, 17, 0, 0},
    {1, 103, 100, 17, 0, 0},
    // Panel captions.
    {103, 121, 142, 23, 71, 11},
    {1, 120, 100, 17, 50, 8},
    // Grade letters.
    {131, 144, 29, 21, 14, 10},
    {166, 144, 16, 21, 8, 10},
    {189, 144, 18, 20, 9, 10},
    {214, 144, 15, 20, 7, 10},
    {235, 145, 18, 19, 9, 9},
    {131, 165, 19, 20, 9, 10},
    {157, 165, 17, 23, 8, 11},
    {180, 165, 14, 20, 7, 10},
    {200, 165, 38, 21, 19, 10},
    {131, 186, 24, 21, 12, 10},
    {162, 187, 27, 20, 13, 10},
    {195, 186, 24, 20, 12, 10},
    {226, 188, 26, 18, 13, 9},
    {131, 207, 27, 20, 13, 10},
    {165, 207, 26, 23, 13, 11},
    {198, 207, 22, 20, 11, 10},
    // Grade names, all 17 high.
    {1, 137, 44, 17, 22, 8},
    {1, 154, 127, 17, 63, 8},
    {1, 171, 72, 17, 36, 8},
    {1, 188, 30, 17, 15, 8},
    {1, 205, 30, 17, 15, 8},
    {1, 222, 57, 17, 28, 8},
    {1, 239, 99, 17, 49, 8},
    {107, 103, 73, 17, 36, 8},
    {32, 205, 85, 17, 42, 8},
    {32, 188, 99, 17, 49, 8},
    {154, 35, 87, 17, 43, 8},
    {146, 69, 85, 17, 42, 8},
    {132, 17, 44, 17, 22, 8},
    {173, 86, 72, 17, 36, 8},
    {47, 137, 30, 17, 15, 8},
    {103, 239, 86, 17, 43, 8},
    // Gauge marks: the two ends, the tip's mark and its knob.
    {102, 1, 33, 15, 16, 7},
    {135, 1, 33, 15, 16, 7},
    {168, 1, 37, 15, 18, 7},
    {181, 17, 8, 8, 4, 16},
    // The gauge frame: u 205 to 228, v 1 to 13.
    {205, 1, 24, 13, 0, 0},
    {204, 17, 33, 15, 16, 7},
};
// Blocks run on without gap or overlap: 7 rows from 0, 2 panels from 7, 16 grades from 9, 16 names
// from 25, 4 marks from 41, then 45 and 46, which makes 47. Inserting a rectangle means moving the
// enum's later values too.
constexpr FrontEndBlock kResultBlocks[] = {
    {kResultRowCell, 7, &kResultImage, "RESULT ROW", 0, nullptr, 0},
    {kResultPanelCell, 2, &kResultImage, "PANEL", 0, nullptr, 0},
    {kResultGradeCell, 16, &kResultImage, "GRADE", 0, nullptr, 0},
    {kResultNameCell, 16, &kResultImage, "NAME", 0, nullptr, 0},
    {kResultMarkCell, 4, &kResultImage, "MARK", 0, nullptr, 0},
    {kResultFrameCell, 1, &kResultImage, "FRAME", -1, nullptr, 0},
    {kResultSliderCell, 1, &kResultImage, "END", -1, nullptr, 0},
};

constexpr CellRect kStageTitleRects[kStageTitleCellCount] = {
    {3, 4, 57, 54, 33, 31},    {64, 4, 56, 54, 33, 31},  {4, 57, 56, 55, 33, 33},
    {64, 57, 56, 54, 33, 32},  {4, 111, 56, 56, 33, 33}, {4, 166, 56, 54, 33, 31},
    {64, 110, 56, 57, 33, 33}, {6, 234, 10, 20, 5, 10},  {25, 234, 14, 22, 7, 11},
    {46, 235, 16, 21, 8, 11},  {69, 234, 14, 21, 6, 10}, {91, 234, 15, 21, 8, 10},
};
// The digit cells begin at 7 while the lookup base kStageTitleDigitCell is 6, so digit 3 is cell
// 9; digit 0 would land on the plate, cell 6.
constexpr FrontEndBlock kStageTitleBlocks[] = {
    {0, 5, &kStageTitleImage, "TILE", 0, nullptr, 0},
    {5, 1, &kStageTitleImage, "SEPARATOR", -1, nullptr, 0},
    {6, 1, &kStageTitleImage, "PLATE", -1, nullptr, 0},
    {7, 5, &kStageTitleImage, "DIGIT", -1, "12345", 0},
};

constexpr CellRect kBgmTitleRects[kBgmTitleCellCount] = {
    {6, 0, 103, 16, 51, 8},    {6, 36, 108, 19, 54, 7},  {6, 72, 82, 16, 41, 8},
    {6, 108, 95, 19, 47, 6},   {6, 148, 83, 16, 41, 8},  {6, 220, 100, 19, 50, 6},
    {118, 87, 117, 16, 58, 7}, {122, 0, 100, 19, 50, 6}, {117, 108, 127, 16, 63, 7},
    {122, 36, 121, 19, 60, 9}, {6, 18, 97, 16, 48, 8},   {119, 67, 54, 16, 26, 7},
    {6, 90, 88, 16, 44, 8},    {6, 130, 46, 16, 23, 8},  {6, 165, 140, 17, 70, 8},
    {6, 183, 179, 17, 89, 8},  {6, 202, 92, 16, 46, 8},
};
// One block spans the whole atlas, so a cell number here is simply the place in the list.
constexpr FrontEndBlock kBgmTitleBlocks[] = {
    {0, kBgmTitleCellCount, &kBgmTitleImage, "MUSIC", 0, nullptr, 0},
};

} // namespace

constinit const FrontEndTable StageResultLayout =
    Table("StageResultCells", kResultRects, kResultBlocks);
constinit const FrontEndTable StageTitleLayout =
    Table("StageTitleCells", kStageTitleRects, kStageTitleBlocks);
constinit const FrontEndTable BgmTitleLayout =
    Table("BgmTitleCells", kBgmTitleRects, kBgmTitleBlocks);

void BuildStageOverlayCells() {
    CutFrontEndCells(StageResultLayout, StageResultCells);
    CutFrontEndCells(StageTitleLayout, StageTitleCells);
    CutFrontEndCells(BgmTitleLayout, BgmTitleCells);
}

/*
 * Describes where each atlas cell lies in its picture and cuts the cells from that description. A
 * table joins two arrays: rectangles, one for each cell in index order, and blocks, runs of
 * consecutive cells that share an image, a label and a mirror flag. CutFrontEndCells walks the
 * blocks and has CutFrontEndCell make each cell, FrontEndBlockOf goes from a cell index back to
 * its block, and FrontEndTables hands out the set of tables. A rectangle's place in its array is
 * its cell index, so reordering rectangles changes which picture an index shows.
 */
#include "Game/Screen/FrontEndLayout.h"

#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/FrontEndSelect.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Game/Screen/TutorialDefs.h"

namespace {

// N and B are deduced from the arrays, so the stored counts follow the data when a row is added.
// The table keeps pointers to both arrays rather than their contents, which is why they must be
// static data like the ones below.
template <int32_t N, int32_t B>
constexpr FrontEndTable Table(const char* name, const CellRect (&rects)[N],
                              const FrontEndBlock (&blocks)[B]) {
    return {name, rects, N, blocks, B};
}

// --- Images. The game result's images 1 to 4 are 256 x 256: the widest given rows
// (class 0 at x 127, 128 wide; title 1 at x 59, 188 wide) need that much.

constinit const FrontEndImage kModeSelectImage = {&ModeSelectTex, "Module/mode_select", 0, 1024,
                                                  512};
// One resource holds three images, told apart by the number after the name. The slot is given by
// address, so these rows are constant even though loading changes the handle in it.
constinit const FrontEndImage kCharSelectImage[3] = {
    {&CharSelectTex, "csel/dxt2/csel_dxt2", 0, 512, 1024},
    {&CharSelectTex, "csel/dxt2/csel_dxt2", 1, 512, 512},
    {&CharSelectTex, "csel/dxt2/csel_dxt2", 2, 512, 512},
};
constinit const FrontEndImage kGameOverImage = {&ImgGame01, "common/game01", 1, 32, 512};
constinit const FrontEndImage kContinueImage = {&ImgGame01, "common/game01", 2, 256, 32};
constinit const FrontEndImage kGradeImage = {&GameResultMarkTex, "common/s_result", 0, 256, 256};
// Image 0 has the row labels, 1 and 2 the classes, 3 and 4 the titles. The blocks below pick by
// position in this array, which therefore has to equal the image number.
constinit const FrontEndImage kGameResultImage[5] = {
    {&GameResultTex, "common/gresult", 0, 256, 256},
    {&GameResultTex, "common/gresult", 1, 256, 256},
    {&GameResultTex, "common/gresult", 2, 256, 256},
    {&GameResultTex, "common/gresult", 3, 256, 256},
    {&GameResultTex, "common/gresult", 4, 256, 256},
};
constinit const FrontEndImage kCountdownImage = {&ImgK3I01, "common/k3_i01", 0, 256, 64};
constinit const FrontEndImage kNameEntryImage = {&NameEntryTex, "module/nentry", 0, 256, 256};

// --- Mode select. Given: 0, 3, 4, 5, 8, 9, 14, 20, 21, 22. Ours: the headings 1 and 2
// between 0 and 3; the frames 6 and 7 between 5 and 8; the labels of row 0 in a column
// below 9, those of rows 1 to 3 in a column below 14 (19 as wide as 20).
constexpr CellRect kModeSelectRects[kModeSelectCellCount] = {
    {463, 7, 167, 13, 83, 6},     {632, 7, 150, 13, 75, 6},     {784, 7, 166, 13, 83, 6},
    {952, 7, 51, 13, 25, 6},      {2, 2, 449, 19, 224, 9},      {2, 23, 424, 99, 211, 49},
    {2, 124, 424, 100, 211, 49},  {2, 226, 424, 100, 211, 49},  {2, 328, 424, 100, 211, 49},
    {434, 49, 202, 76, 100, 37},  {434, 127, 202, 76, 100, 37}, {434, 205, 202, 76, 100, 37},
    {434, 283, 202, 76, 100, 37}, {434, 361, 202, 76, 100, 37}, {646, 33, 358, 62, 178, 30},
    {646, 97, 358, 62, 178, 30},  {646, 161, 358, 62, 178, 30}, {646, 225, 358, 62, 178, 30},
    {646, 289, 358, 62, 178, 30}, {646, 353, 329, 60, 164, 29}, {314, 439, 329, 60, 164, 29},
    {132, 4, 18, 22, 9, 11},      {132, 4, 18, 22, 7, 11},
};
// Each block starts where the one before it ends, from 0 up to 23, so no cell is skipped or cut
// twice. The two arrows are taken from the character select's second image, so they need
// CharSelectTex and not ModeSelectTex. They share one picture, a ">", which the last field mirrors
// for the left arrow; their pivots differ too, 9 against 7.
constexpr FrontEndBlock kModeSelectBlocks[] = {
    {0, 4, &kModeSelectImage, "HEADING", 0, nullptr, 0},
    {4, 1, &kModeSelectImage, "BAR", -1, nullptr, 0},
    {5, 4, &kModeSelectImage, "FRAME", 0, nullptr, 0},
    {9, 5, &kModeSelectImage, "ROW 0 CHOICE", 0, nullptr, 0},
    {14, 2, &kModeSelectImage, "ROW 1 CHOICE", 0, nullptr, 0},
    {16, 3, &kModeSelectImage, "ROW 2 CHOICE", 0, nullptr, 0},
    {19, 2, &kModeSelectImage, "ROW 3 CHOICE", 0, nullptr, 0},
    {21, 1, &kCharSelectImage[1], "LEFT ARROW", -1, ">", 1},
    {22, 1, &kCharSelectImage[1], "RIGHT ARROW", -1, ">", 0},
};

// --- Character select. Given: 0, 1, 2, 10, 12, 21, 22-30, the tiles 0, 4 and 9, 41-44,
// 76, 80 and 86. Ours:
// - banners: a row at y 19, each as tall as its position puts its top at screen y 21
//   (height 2 x (y - 21) from CharSelectBannerPos1P, which the given 2 and 10 satisfy);
// - strips: a row at y 468 beside the side bars, each reaching down to screen y ~629
//   from CharSelectStripPos1P, as the given 12 and 21 do;
// - tiles: two rows of five 84 apart (4-8 at y 224, 0-3 and 9 at y 284);
// - small glyphs: rows of 21 cells 24 apart from 44;
// - descriptions: tiles 0-4 every 80 texels down their column, tiles 5-9 in the gaps.
constexpr CellRect kCharSelectRects[kCharSelectCellCount] = {
    {4, 4, 45, 641, 22, 320},    {52, 4, 45, 641, 22, 320},   {103, 19, 36, 310, 18, 155},
    {141, 19, 36, 310, 18, 155}, {179, 19, 36, 314, 18, 157}, {217, 19, 36, 212, 18, 106},
    {302, 19, 36, 258, 18, 129}, {340, 19, 36, 362, 18, 181}, {378, 19, 36, 258, 18, 129},
    {416, 19, 36, 320, 18, 160}, {262, 19, 38, 442, 19, 221}, {454, 19, 36, 392, 18, 196},
    {384, 468, 11, 111, 5, 55},  {100, 468, 11, 111, 5, 55},  {116, 468, 11, 159, 5, 79},
    {132, 468, 11, 105, 5, 52},  {148, 468, 11, 109, 5, 54},  {164, 468, 11, 101, 5, 50},
    {180, 468, 11, 81, 5, 40},   {196, 468, 11, 85, 5, 42},   {212, 468, 11, 105, 5, 52},
    {241, 470, 9, 91, 4, 45},    {0, 0, 65, 34, 32, 17},      {65, 0, 65, 34, 32, 17},
    {132, 4, 18, 22, 9, 11},     {132, 4, 18, 22, 9, 11},     {332, 0, 108, 19, 54, 9},
    {420, 20, 8, 8, 4, 4},       {0, 36, 177, 59, 88, 29},    {176, 36, 177, 59, 88, 29},
    {0, 96, 427, 128, 213, 64},  {0, 284, 85, 58, 42, 29},    {84, 284, 85, 58, 42, 29},
    {168, 284, 85, 58, 42, 29},  {252, 284, 85, 58, 42, 29},  {0, 224, 85, 58, 42, 29},
    {84, 224, 85, 58, 42, 29},   {168, 224, 85, 58, 42, 29},  {252, 224, 85, 58, 42, 29},
    {336, 224, 85, 58, 42, 29},  {336, 284, 85, 58, 42, 29},  {152, 0, 88, 32, 44, 16},
    {239, 0, 88, 32, 44, 16},    {3, 344, 371, 19, 185, 9},   {0, 368, 23, 23, 11, 11},
    {24, 368, 23, 23, 11, 11},   {48, 368, 23, 23, 11, 11},   {72, 368, 23, 23, 11, 11},
    {96, 368, 23, 23, 11, 11},   {120, 368, 23, 23, 11, 11},  {144, 368, 23, 23, 11, 11},
    {168, 368, 23, 23, 11, 11},  {192, 368, 23, 23, 11, 11},  {216, 368, 23, 23, 11, 11},
    {240, 368, 23, 23, 11, 11},  {264, 368, 23, 23, 11, 11},  {288, 368, 23, 23, 11, 11},
    {312, 368, 23, 23, 11, 11},  {336, 368, 23, 23, 11, 11},  {360, 368, 23, 23, 11, 11},
    {384, 368, 23, 23, 11, 11},  {408, 368, 23, 23, 11, 11},  {432, 368, 23, 23, 11, 11},
    {456, 368, 23, 23, 11, 11},  {480, 368, 23, 23, 11, 11},  {0, 392, 23, 23, 11, 11},
    {24, 392, 23, 23, 11, 11},   {48, 392, 23, 23, 11, 11},   {72, 392, 23, 23, 11, 11},
    {96, 392, 23, 23, 11, 11},   {120, 392, 23, 23, 11, 11},  {144, 392, 23, 23, 11, 11},
    {168, 392, 23, 23, 11, 11},  {192, 392, 23, 23, 11, 11},  {216, 392, 23, 23, 11, 11},
    {240, 392, 23, 23, 11, 11},  {0, 0, 157, 36, 78, 18},     {0, 80, 157, 36, 78, 18},
    {0, 160, 157, 36, 78, 18},   {0, 240, 157, 36, 78, 18},   {0, 320, 156, 36, 78, 18},
    {0, 40, 157, 36, 78, 18},    {0, 120, 157, 36, 78, 18},   {0, 200, 157, 36, 78, 18},
    {0, 280, 157, 36, 78, 18},   {0, 360, 157, 36, 78, 18},   {160, 0, 158, 36, 79, 18},
    {160, 80, 158, 36, 79, 18},  {160, 160, 158, 36, 79, 18}, {160, 240, 158, 36, 79, 18},
    {160, 320, 158, 36, 79, 18}, {160, 40, 158, 36, 79, 18},  {160, 120, 158, 36, 79, 18},
    {160, 200, 158, 36, 79, 18}, {160, 280, 158, 36, 79, 18}, {160, 360, 158, 36, 79, 18},
};
// The two arrow cells have equal rectangles and need separate blocks because the mirror flag
// belongs to a block. Blocks follow cell indexes, not rows of the picture: the row at y 368 has 21
// small glyphs, so the 12 marks begin with cell 64 at its end, x 480, and go on with cell 65 at x
// 0, y 392. In each text block tiles 0 to 4 lie at y 80n and tiles 5 to 9 at 80(n - 5) + 40, so
// tile 7 is at y 200.
constexpr FrontEndBlock kCharSelectBlocks[] = {
    {0, 2, &kCharSelectImage[0], "SIDE BAR", 0, nullptr, 0},
    {2, 10, &kCharSelectImage[0], "BANNER", 0, nullptr, 0},
    {12, 10, &kCharSelectImage[0], "STRIP", 0, nullptr, 0},
    {22, 2, &kCharSelectImage[1], "TYPE TAB", 0, nullptr, 0},
    {24, 1, &kCharSelectImage[1], "ARROW", -1, ">", 0},
    {25, 1, &kCharSelectImage[1], "ARROW MIRRORED", -1, ">", 1},
    {26, 1, &kCharSelectImage[1], "PROMPT", -1, nullptr, 0},
    {27, 1, &kCharSelectImage[1], "MARK", -1, nullptr, 0},
    {28, 2, &kCharSelectImage[1], "TYPE PANEL", 0, nullptr, 0},
    {30, 1, &kCharSelectImage[1], "BOTTOM PANEL", -1, nullptr, 0},
    {31, 10, &kCharSelectImage[1], "TILE", 0, nullptr, 0},
    {41, 2, &kCharSelectImage[1], "CURSOR", 0, nullptr, 0},
    {43, 1, &kCharSelectImage[1], "BOTTOM BAR", -1, nullptr, 0},
    {44, 10, &kCharSelectImage[1], "DIGIT", 0, "0123456789", 0},
    {54, 10, &kCharSelectImage[1], "DIGIT", 0, "0123456789", 0},
    {64, 12, &kCharSelectImage[1], "MARK", 0, nullptr, 0},
    {76, 10, &kCharSelectImage[2], "TYPE 0 TEXT", 0, nullptr, 0},
    {86, 10, &kCharSelectImage[2], "TYPE 1 TEXT", 0, nullptr, 0},
};

// --- Continue and game over. Given: the caption, letters 0 and 3. Ours: the other
// letters at the given y, 33 x 37.
constexpr CellRect kContinueCaptionRects[1] = {{0, 0, 201, 26, 100, 13}};
constexpr FrontEndBlock kContinueCaptionBlocks[] = {
    {0, 1, &kContinueImage, "CONTINUE", -1, nullptr, 0},
};
constexpr CellRect kGameOverLetterRects[8] = {
    {0, 0, 33, 34, 16, 16},   {0, 37, 33, 37, 16, 18},  {0, 77, 33, 37, 16, 18},
    {1, 117, 32, 39, 15, 19}, {0, 177, 33, 37, 16, 18}, {0, 219, 33, 37, 16, 18},
    {0, 257, 33, 37, 16, 18}, {0, 296, 33, 37, 16, 18},
};
// The string names the letter of each cell in order. The two E's, cells 3 and 6, have rectangles
// of their own, at y 117 and y 257.
constexpr FrontEndBlock kGameOverLetterBlocks[] = {
    {0, 8, &kGameOverImage, "LETTER", 0, "GAMEOVER", 0},
};

// --- Game result. The grade marks are the stage result's grade letters of the same
// image, all given. Row labels: ours but 0 and 9, 17 high, 17 or 18 apart. Classes:
// given 0 and 7; two columns of four, 8-15 as 0-7 on the next image. Titles: given 1, 2
// and 11; 3-8 34 high below 2, 9 and 10 between 1 and 11, all ending at x 249 or 247.
constexpr CellRect kGradeRects[16] = {
    {131, 144, 29, 21, 14, 10}, {166, 144, 16, 21, 8, 10},  {189, 144, 18, 20, 9, 10},
    {214, 144, 15, 20, 7, 10},  {235, 145, 18, 19, 9, 9},   {131, 165, 19, 20, 9, 10},
    {157, 165, 17, 23, 8, 11},  {180, 165, 14, 20, 7, 10},  {200, 165, 38, 21, 19, 10},
    {131, 186, 24, 21, 12, 10}, {162, 187, 27, 20, 13, 10}, {195, 186, 24, 20, 12, 10},
    {226, 188, 26, 18, 13, 9},  {131, 207, 27, 20, 13, 10}, {165, 207, 26, 23, 13, 11},
    {198, 207, 22, 20, 11, 10},
};
constexpr FrontEndBlock kGradeBlocks[] = {
    {0, 8, &kGradeImage, "GRADE", 0, nullptr, 0},
    {8, 8, &kGradeImage, "GRADE", 8, nullptr, 0},
};
constexpr CellRect kRowLabelRects[10] = {
    {4, 4, 142, 17, 0, 0},   {4, 21, 120, 17, 0, 0},  {4, 39, 160, 17, 0, 0},
    {4, 56, 110, 17, 0, 0},  {4, 74, 150, 17, 0, 0},  {4, 91, 130, 17, 0, 0},
    {4, 109, 170, 17, 0, 0}, {4, 126, 100, 17, 0, 0}, {4, 144, 140, 17, 0, 0},
    {5, 162, 156, 17, 0, 0},
};
constexpr FrontEndBlock kRowLabelBlocks[] = {
    {0, 10, &kGameResultImage[0], "ROW", 0, nullptr, 0},
};
// Even classes are in the right column and odd ones in the left. With the full width as pivot,
// class 0 reaches 128 to the left of its position and class 1 reaches 126, both ending on it. Rows
// 8 to 15 repeat rows 0 to 7, so only the block's image tells class 8 from class 0.
constexpr CellRect kClassRects[16] = {
    {127, 47, 128, 38, 128, 19},  {2, 47, 126, 38, 126, 19},    {127, 87, 128, 38, 128, 19},
    {2, 87, 126, 38, 126, 19},    {127, 127, 128, 38, 128, 19}, {2, 127, 126, 38, 126, 19},
    {127, 7, 128, 38, 128, 19},   {2, 7, 126, 38, 126, 19},     {127, 47, 128, 38, 128, 19},
    {2, 47, 126, 38, 126, 19},    {127, 87, 128, 38, 128, 19},  {2, 87, 126, 38, 126, 19},
    {127, 127, 128, 38, 128, 19}, {2, 127, 126, 38, 126, 19},   {127, 7, 128, 38, 128, 19},
    {2, 7, 126, 38, 126, 19},
};
constexpr FrontEndBlock kClassBlocks[] = {
    {0, 8, &kGameResultImage[1], "CLASS", 0, nullptr, 0},
    {8, 8, &kGameResultImage[2], "CLASS", 8, nullptr, 0},
};
constexpr CellRect kTitleRects[11] = {
    {59, 4, 188, 39, 188, 19},   {92, 2, 157, 37, 157, 18},    {129, 40, 120, 34, 120, 17},
    {69, 75, 180, 34, 180, 17},  {109, 110, 140, 34, 140, 17}, {139, 145, 110, 34, 110, 17},
    {79, 180, 170, 34, 170, 17}, {119, 215, 130, 34, 130, 17}, {97, 50, 150, 39, 150, 19},
    {127, 96, 120, 39, 120, 19}, {150, 148, 97, 39, 97, 19},
};
// Title t is cell t - 1, so the numbering here starts at 1. A block holds one image and one run of
// cells, and title 1 lies on image 4 while 2 to 8 lie on image 3, hence three blocks: title 9 is
// cell 8, the first of the last block.
constexpr FrontEndBlock kTitleBlocks[] = {
    {0, 1, &kGameResultImage[4], "TITLE", 1, nullptr, 0},
    {1, 7, &kGameResultImage[3], "TITLE", 2, nullptr, 0},
    {8, 3, &kGameResultImage[4], "TITLE", 9, nullptr, 0},
};

// --- Countdown. Given: large 0 and 1, the colon, small 0. Ours: large 2-9 along the
// top row 20 apart up to the colon, small 1-9 15 apart below.
constexpr CellRect kCountdownRects[kCountdownDigitCells] = {
    {1, 1, 19, 20, 9, 9},    {27, 0, 9, 21, 4, 10},   {40, 0, 19, 21, 9, 10},
    {60, 0, 19, 21, 9, 10},  {80, 0, 19, 21, 9, 10},  {100, 0, 19, 21, 9, 10},
    {120, 0, 19, 21, 9, 10}, {140, 0, 19, 21, 9, 10}, {160, 0, 19, 21, 9, 10},
    {180, 0, 19, 21, 9, 10}, {202, 15, 6, 6, 5, -7},  {1, 33, 13, 15, 6, 4},
    {16, 33, 13, 15, 6, 4},  {31, 33, 13, 15, 6, 4},  {46, 33, 13, 15, 6, 4},
    {61, 33, 13, 15, 6, 4},  {76, 33, 13, 15, 6, 4},  {91, 33, 13, 15, 6, 4},
    {106, 33, 13, 15, 6, 4}, {121, 33, 13, 15, 6, 4}, {136, 33, 13, 15, 6, 4},
};
// The order is fixed by CountdownDigitCell, which subtracts 0x30 for large text and 0x25 for
// small: '0' must land on 0 and 11, and the large ':' on 10. The pivots give the digits a common
// bottom: a large 2 is 21 high with pivot 10 and a small one 15 high with pivot 4, so both end 11
// below the position. The colon's pivot of -7 puts its top 7 below the position.
constexpr FrontEndBlock kCountdownBlocks[] = {
    {0, 10, &kCountdownImage, "LARGE", 0, "0123456789", 0},
    {10, 1, &kCountdownImage, "COLON", -1, ":", 0},
    {11, 10, &kCountdownImage, "SMALL", 0, "0123456789", 0},
};

// --- Name entry. Given: the rows' y, "-" and the space. Ours: letters 20 x 22 in rows
// of nine 21 apart; digits and marks 19 x 22 side by side from x 0.
constexpr CellRect kNameEntryRects[kNameEntryFontCells] = {
    {0, 56, 20, 22, 10, 11},    {21, 56, 20, 22, 10, 11},   {42, 56, 20, 22, 10, 11},
    {63, 56, 20, 22, 10, 11},   {84, 56, 20, 22, 10, 11},   {105, 56, 20, 22, 10, 11},
    {126, 56, 20, 22, 10, 11},  {147, 56, 20, 22, 10, 11},  {168, 56, 20, 22, 10, 11},
    {0, 84, 20, 22, 10, 11},    {21, 84, 20, 22, 10, 11},   {42, 84, 20, 22, 10, 11},
    {63, 84, 20, 22, 10, 11},   {84, 84, 20, 22, 10, 11},   {105, 84, 20, 22, 10, 11},
    {126, 84, 20, 22, 10, 11},  {147, 84, 20, 22, 10, 11},  {168, 84, 20, 22, 10, 11},
    {0, 112, 20, 22, 10, 11},   {21, 112, 20, 22, 10, 11},  {42, 112, 20, 22, 10, 11},
    {63, 112, 20, 22, 10, 11},  {84, 112, 20, 22, 10, 11},  {105, 112, 20, 22, 10, 11},
    {126, 112, 20, 22, 10, 11}, {147, 112, 20, 22, 10, 11}, {0, 0, 19, 22, 9, 11},
    {19, 0, 19, 22, 9, 11},     {38, 0, 19, 22, 9, 11},     {57, 0, 19, 22, 9, 11},
    {76, 0, 19, 22, 9, 11},     {95, 0, 19, 22, 9, 11},     {114, 0, 19, 22, 9, 11},
    {133, 0, 19, 22, 9, 11},    {152, 0, 19, 22, 9, 11},    {171, 0, 19, 22, 9, 11},
    {0, 28, 19, 22, 9, 11},     {19, 28, 19, 22, 9, 11},    {38, 28, 19, 22, 9, 11},
    {57, 28, 19, 22, 9, 11},    {76, 28, 19, 22, 9, 11},    {95, 28, 19, 22, 9, 11},
    {114, 28, 19, 22, 9, 11},   {133, 28, 19, 22, 9, 11},   {152, 28, 19, 22, 9, 11},
    {175, 40, 13, 7, 6, 3},     {191, 0, 6, 22, 3, 11},
};
// NameEntryCharMap holds indexes into this order, so moving or inserting a glyph means renumbering
// that map. For example '?' is the first of the marks and the map gives 36 for it, '-' gives 45
// and the space 46. The space has a rectangle like the other glyphs, 6 texels wide.
constexpr FrontEndBlock kNameEntryBlocks[] = {
    {0, 26, &kNameEntryImage, "LETTER", 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0},
    {26, 10, &kNameEntryImage, "DIGIT", 0, "0123456789", 0},
    {36, 9, &kNameEntryImage, "MARK", 0, "?@!#$&,./", 0},
    {45, 1, &kNameEntryImage, "DASH", -1, "-", 0},
    {46, 1, &kNameEntryImage, "SPACE", -1, " ", 0},
};

} // namespace

// The name given to each table is that of the cell array it is cut into. constinit makes the
// compiler reject a table that would need code to run at start-up, so the build functions can
// count on finding them filled in.
constinit const FrontEndTable ModeSelectLayout =
    Table("ModeSelectCells", kModeSelectRects, kModeSelectBlocks);
constinit const FrontEndTable CharSelectLayout =
    Table("CharSelectCells", kCharSelectRects, kCharSelectBlocks);
constinit const FrontEndTable ContinueCaptionLayout =
    Table("ContinueCaptionCell", kContinueCaptionRects, kContinueCaptionBlocks);
constinit const FrontEndTable GameOverLetterLayout =
    Table("GameOverLetterCells", kGameOverLetterRects, kGameOverLetterBlocks);
constinit const FrontEndTable GameResultGradeLayout =
    Table("GameResultGradeCells", kGradeRects, kGradeBlocks);
constinit const FrontEndTable GameResultRowLabelLayout =
    Table("GameResultRowLabelCells", kRowLabelRects, kRowLabelBlocks);
constinit const FrontEndTable GameResultClassLayout =
    Table("GameResultClassCells", kClassRects, kClassBlocks);
constinit const FrontEndTable GameResultTitleLayout =
    Table("GameResultTitleCells", kTitleRects, kTitleBlocks);
constinit const FrontEndTable CountdownDigitLayout =
    Table("CountdownDigitCells", kCountdownRects, kCountdownBlocks);
constinit const FrontEndTable NameEntryFontLayout =
    Table("NameEntryFontCells", kNameEntryRects, kNameEntryBlocks);

// Looks for the block whose run contains cell i. The end of a run is exclusive: in
// ModeSelectLayout the headings start at 0 and count 4, so cell 4 belongs to the bar after them. A
// negative index or one past the last run gives null. The result points into the static table, so
// the caller must not free it.
const FrontEndBlock* FrontEndBlockOf(const FrontEndTable& table, int32_t i) {
    for (int32_t b = 0; b < table.blockCount; ++b) {
        const FrontEndBlock& k = table.blocks[b];
        if (i >= k.first && i < k.first + k.count) return &k;
    }
    return nullptr;
}

// Turns one rectangle into a cell. The position is in texels of an image of size w by h, while the
// pivot is measured from the rectangle's own corner, not the image's. The slot is passed on by
// address, and this function does not look at the handle in it.
SGpCell CutFrontEndCell(const FrontEndImage& image, const CellRect& r, uint8_t mirrorX) {
    const SVec2 size(image.w, image.h), at(r.x, r.y), wh(r.w, r.h), pivot(r.px, r.py);
    return SGpCell(image.slot, image.image, &size, &at, &wh, &pivot, mirrorX, 0);
}

// Writes each cell at its own table index, so out needs room for the highest one and a block must
// not run past the rectangles. A cell that no block covers is left as it was. Running it again
// writes the same cells over the old ones.
void CutFrontEndCells(const FrontEndTable& table, SGpCell* out) {
    for (int32_t b = 0; b < table.blockCount; ++b) {
        const FrontEndBlock& k = table.blocks[b];
        for (int32_t i = k.first; i < k.first + k.count; ++i)
            out[i] = CutFrontEndCell(*k.image, table.rects[i], k.mirrorX);
    }
}

// The count goes out through the pointer, which must not be null, and the returned array is
// static, so it stays valid after the call.
const FrontEndTable* const* FrontEndTables(int32_t* count) {
    // Holding addresses keeps this array constant wherever the tables are defined. A new layout
    // has to be added here by hand to be included; the count then follows from sizeof.
    static constexpr const FrontEndTable* kAll[] = {
        &ModeSelectLayout,      &CharSelectLayout,      &ContinueCaptionLayout,
        &GameOverLetterLayout,  &GameResultGradeLayout, &GameResultRowLabelLayout,
        &GameResultClassLayout, &GameResultTitleLayout, &CountdownDigitLayout,
        &NameEntryFontLayout,   &StageResultLayout,     &StageTitleLayout,
        &BgmTitleLayout,        &TutorialButtonLayout,
    };
    *count = int32_t(sizeof(kAll) / sizeof(kAll[0]));
    return kAll;
}

#pragma once
// The atlases of the stage result ("\common\s_result"), the stage caption
// ("\Module\k3_e04") and the music caption ("\common\k3_i04"), as tables of the front-end
// layout: the screens cut their cells from them and the data kit draws the pictures from
// the same rows.
#include "Game/Screen/FrontEndLayout.h"
#include "Vrek/Graphic/SGpCell.h"

#include <cstdint>

// The stage result's cells by role, in the table's order.
enum StageResultCell : int32_t {
    kResultRowCell = 0,     // 7 row images
    kResultPanelCell = 7,   // 2 panel captions
    kResultGradeCell = 9,   // 16 grade letters
    kResultNameCell = 25,   // 16 grade names
    kResultMarkCell = 41,   // 4 gauge marks
    kResultFrameCell = 45,  // the gauge frame's texels (the strip reads them directly)
    kResultSliderCell = 46, // the option slider's right end
    kStageResultCellCount = 47,
};
// The stage caption's cells: tiles 0 to 4, the separator 5, the plate 6, digits 1 to 5 at
// 7 to 11.
inline constexpr int32_t kStageTitleCellCount = 12;
inline constexpr int32_t kStageTitlePlateCell = 6;
inline constexpr int32_t kStageTitleSeparatorCell = 5;
inline constexpr int32_t kStageTitleDigitCell = 6; // + digit (1..5)
inline constexpr int32_t kBgmTitleCellCount = 17;

extern const FrontEndTable StageResultLayout;
extern const FrontEndTable StageTitleLayout;
extern const FrontEndTable BgmTitleLayout;

extern SGpCell StageResultCells[kStageResultCellCount];
extern SGpCell StageTitleCells[kStageTitleCellCount];
extern SGpCell BgmTitleCells[kBgmTitleCellCount];

// Cuts the three tables' cells (again: idempotent). Called with the screens' definitions.
void BuildStageOverlayCells();

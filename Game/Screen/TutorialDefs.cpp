/*
 * Holds the resource pointers, the list that fills them and the layout from which
 * BuildTutorialDefs cuts the diagram's cells out of one texture.
 */
#include "Game/Screen/TutorialDefs.h"

#include "Game/Core/GameRscTypes.h"

SRsc* TutorialButtonTex = nullptr;
SRsc* TutorialWaves = nullptr;
SRsc* TutorialLaterWaves = nullptr;
SRsc* TutorialBullets = nullptr;

// Each entry gives the address of the pointer to fill; the empty last entry ends the list.
constinit const SRscEntry TutorialRscList[5] = {
    {&TutorialButtonTex, kRscTagImage, "\\module\\tutorial\\button"},
    {&TutorialWaves, RscTag("ZAK"), "\\zr\\tbs_demo"},
    {&TutorialLaterWaves, RscTag("ZAK"), "\\zr\\s_tbs_demo"},
    {&TutorialBullets, RscTag("ZAK"), "\\zr\\ht_demo"},
    {},
};

// Not usable until BuildTutorialDefs has run; sprites keep pointers into this array.
SGpCell TutorialButtonCells[kTutorialCellCount];

namespace {

constinit const FrontEndImage kButtonImage = {&TutorialButtonTex, "module/tutorial/button", 0, 128,
                                              128};
// The order must follow TutorialCell, whose values index both this table and the cells.
constexpr CellRect kButtonRects[kTutorialCellCount] = {
    {66, 6, 59, 33, 29, 14}, // lit
    {2, 2, 59, 37, 29, 18},  // unlit
    {6, 44, 53, 19, 26, 9},  // label 0
    {66, 44, 53, 19, 26, 9}, // label 1
    {7, 71, 20, 16, 9, 7},   // mark
};
// The label block covers two cells, so four blocks fill all five.
constexpr FrontEndBlock kButtonBlocks[] = {
    {kTutorialButtonLit, 1, &kButtonImage, "LIT", -1, nullptr, 0},
    {kTutorialButtonUnlit, 1, &kButtonImage, "BUTTON", -1, nullptr, 0},
    {kTutorialLabel0, 2, &kButtonImage, "LABEL", 0, nullptr, 0},
    {kTutorialMark, 1, &kButtonImage, "MARK", -1, nullptr, 0},
};

} // namespace

constinit const FrontEndTable TutorialButtonLayout = {"TutorialButtonCells", kButtonRects,
                                                      kTutorialCellCount, kButtonBlocks, 4};

void BuildTutorialDefs() {
    CutFrontEndCells(TutorialButtonLayout, TutorialButtonCells);
}

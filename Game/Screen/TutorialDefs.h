#pragma once
// The how-to-play demonstration's static data: its resource list (group 1) with the
// button diagram and the three enemy data files, the five cells of the diagram and where
// the diagram stands. BuildTutorialDefs cuts the cells at start-up.
#include "Game/Screen/FrontEndLayout.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

extern SRsc* TutorialButtonTex;  // "\module\tutorial\button", 128 x 128
extern SRsc* TutorialWaves;      // "\zr\tbs_demo": the waves of step 4
extern SRsc* TutorialLaterWaves; // "\zr\s_tbs_demo": the waves of steps 6, 8 and 9
extern SRsc* TutorialBullets;    // "\zr\ht_demo": the bullet pattern of step 5
extern const SRscEntry TutorialRscList[5];

enum TutorialCell : int32_t {
    kTutorialButtonLit = 0,
    kTutorialButtonUnlit = 1,
    kTutorialLabel0 = 2,
    kTutorialLabel1 = 3,
    kTutorialMark = 4,
    kTutorialCellCount = 5,
};
extern SGpCell TutorialButtonCells[kTutorialCellCount];
extern const FrontEndTable TutorialButtonLayout;

// The two buttons (play-field units, y downwards); labels stand 24 lower, marks 24 higher.
inline constexpr float kTutorialButtonX[2] = {-124.0f, -44.0f};
inline constexpr float kTutorialButtonY = 100.0f;
inline constexpr float kTutorialLabelDrop = 24.0f, kTutorialMarkRise = 24.0f;

void BuildTutorialDefs();

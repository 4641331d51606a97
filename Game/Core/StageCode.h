#pragma once
// The codes a stage request (and the attract demo) carries in p1. Play codes are
// 10 x stage + area + 1; codes of 100 and above start the debug folder's test modules
// (Game/Debug/TestStageCodes.h).
#include <cstdint>

constexpr int32_t StageCodeOf(int32_t stage, int32_t area) {
    return 10 * stage + area + 1;
}

enum StageCode : int32_t {
    kNoStage = 0, // a talk of no stage's (the prologue, the lesson)
    kStage1 = StageCodeOf(1, 0),
    kStage2 = StageCodeOf(2, 0),
    kStage3 = StageCodeOf(3, 0),
    kStage4 = StageCodeOf(4, 0),
    kStage5 = StageCodeOf(5, 0),
};

// The attract demo's codes: the stage's code, or 100 more for the demo's second variant.
inline constexpr int32_t kDemoVariantStep = 100;

#pragma once
// The codes a stage request (and the attract demo) carries in p1. Play codes are
// 10 x stage + area + 1; codes of 100 and above start the debug and test modules.
#include <cstdint>

constexpr int32_t StageCodeOf(int32_t stage, int32_t area) {
    return 10 * stage + area + 1;
}

enum StageCode : int32_t {
    kStage1 = StageCodeOf(1, 0),
    kStage2 = StageCodeOf(2, 0),
    kStage3 = StageCodeOf(3, 0),
    kStage4 = StageCodeOf(4, 0),
    kStage5 = StageCodeOf(5, 0),

    kTestStageHost = 100,
    kTestStage1 = 101,
    kTestStage1Again = 102,
    kTestSoundMusic = 103,
    kTestSoundEffects = 104,
    kTestScript = 106,
    kTestPlay = 107,
    kTestSphere = 108,
    kTestMap = 109,
    kTestAura = 110,
    kTestSelect = 111,
    kTestRestartBoot = 112,
    kTestBossEffect = 113,
    kTestRotate = 114,
    kTestOni = 115,
    kTestWindow = 116,
    kTestBoss = 117,
    kTestSoundVoices = 118,
    kTestStageTitle = 119,
    kTestStage1WithPlayer = 120,
    kTestCharSel = 125,
    kTestZako = 201,
    kTestBossStage = 204, // 204..207: with a player, the boss stage test of argument 0..3
    kTestLoader = 300,    // 300..303 and 400..403: a test player each, then the loader
    kTestLoaderVariant = 304,
    kTestBossStageAlone = 305,
    kTestStageObjects = 350,
    kTestLoaderSecond = 400,
    kTestBossStageVaro = 404, // 404, 405: with VARO, the boss stage test of argument 0, 2
};

// The attract demo's codes: the stage's code, or 100 more for the demo's second variant.
inline constexpr int32_t kDemoVariantStep = 100;

#pragma once
// The stage request codes (p1) of the debug folder's test modules, 100 and above: the debug
// menu's commands post them and the debug install's rows start them.
#include <cstdint>

enum TestStageCode : int32_t {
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
    kTestBossStageTemo = 404, // 404, 405: with TEMO, the boss stage test of argument 0, 2
};

#include "Game/Core/StageStart.h"

#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/StageCode.h"

#include <cstddef>

namespace {

constexpr uint32_t kScreens = GAME_LAYER_SCREEN;
constexpr uint32_t kStages = GAME_LAYER_STAGE;
constexpr uint8_t kReset = kStartResetsRecords;

// A character on side 0 in its first colour, with its bomb or with none.
constexpr StartPlayer Side0(int32_t character) {
    return {FactoryIndexOf(character, 0), CharacterIdOf(character, 0), character};
}
constexpr StartPlayer Side0NoBomb(int32_t character) {
    return {FactoryIndexOf(character, 0), CharacterIdOf(character, 0), -1};
}

// The players the codes create most.
constexpr StartPlayer kNone = kNoStartPlayer;
constexpr StartPlayer kVaro = Side0(kCharacterVaro);
constexpr StartPlayer kTestPlayer = Side0(kCharacterDov);

using S = SceneClass;

// This build has stage 1 only: every stage code starts it.
constexpr StageStartRow kStageRows[] = {
    {kStage1, 0, kNone, S::Stage01, kStages, 0},
    {kStage2, 0, kNone, S::Stage01, kStages, 0},
    {kStage3, 0, kNone, S::Stage01, kStages, 0},
    {kStage4, 0, kNone, S::Stage01, kStages, 0},
    {kStage5, 0, kNone, S::Stage01, kStages, 0},
    {kTestStageHost, kReset, kTestPlayer, S::StageTestHost, kStages, 0},
    {kTestStage1, kReset | kStartPlaysStage1, kNone, S::Stage01, kStages, 0},
    {kTestStage1Again, kReset | kStartPlaysStage1, kNone, S::Stage01, kStages, 0},
    {kTestSoundMusic, 0, kNone, S::SoundTest, kScreens, 0},
    {kTestSoundEffects, 0, kNone, S::SoundTest, kScreens, 1},
    {kTestSoundVoices, 0, kNone, S::SoundTest, kScreens, 2},
    {kTestScript, 0, kNone, S::ScriptTest, kScreens, 0},
    {kTestPlay, kReset, kNone, S::PlayTest, kScreens, 0},
    {kTestSphere, 0, kNone, S::SphereTest, kScreens, 0},
    {kTestMap, 0, kNone, S::MapTest, kScreens, 0},
    {kTestAura, 0, kNone, S::AuraTest, kScreens, 0},
    {kTestSelect, 0, kNone, S::SelectTest, kScreens, 0},
    {kTestRestartBoot, kStartRestartsBoot, kNone, S::Notice, kScreens, 0},
    {kTestBossEffect, kStartArgIsP2, kNone, S::BossEffTest, kScreens, 0, 0b1011},
    {kTestRotate, 0, kNone, S::RotateTest, kScreens, 0},
    {kTestOni, 0, kTestPlayer, S::OniTest, kStages, 0},
    {kTestWindow, 0, kNone, S::WindowTest, kScreens, 0},
    {kTestBoss, 0, kNone, S::BossTest, kStages, 0},
    {kTestStageTitle, 0, kNone, S::StageTitleTest, kScreens, 0},
    {kTestStage1WithPlayer, kReset, kTestPlayer, S::Stage01, kStages, 0},
    {kTestCharSel, 0, kNone, S::CharSel, kStages, 0},
    {kTestZako, 0, kNone, S::StageHZako, kStages, 0},
    {kTestBossStage + 0, 0, kVaro, S::StageHBoss, kStages, 0},
    {kTestBossStage + 1, 0, kVaro, S::StageHBoss, kStages, 1},
    {kTestBossStage + 2, 0, kVaro, S::StageHBoss, kStages, 2},
    {kTestBossStage + 3, 0, kVaro, S::StageHBoss, kStages, 3},
    {kTestLoader + 0, kStartIdPlusP2, Side0(kCharacterWessa), S::StageTestLoader, kStages, 0},
    {kTestLoader + 1, kStartIdPlusP2, Side0(kCharacterVaro), S::StageTestLoader, kStages, 0},
    {kTestLoader + 2, kStartIdPlusP2, Side0(kCharacterOspel), S::StageTestLoader, kStages, 0},
    {kTestLoader + 3, kStartIdPlusP2, Side0(kCharacterPlint), S::StageTestLoader, kStages, 0},
    {kTestLoaderSecond + 0, kStartIdPlusP2, Side0(kCharacterTemo), S::StageTestLoader, kStages, 0},
    {kTestLoaderSecond + 1, kStartIdPlusP2, Side0NoBomb(kCharacterGorsen), S::StageTestLoader,
     kStages, 0},
    {kTestLoaderSecond + 2, kStartIdPlusP2, Side0NoBomb(kCharacterLorkav), S::StageTestLoader,
     kStages, 0},
    {kTestLoaderSecond + 3, kStartIdPlusP2, Side0NoBomb(kCharacterZaline), S::StageTestLoader,
     kStages, 0},
    {kTestLoaderVariant, kStartIdPlusP2, kTestPlayer, S::StageTestLoader, kStages, 0, 0b11},
    {kTestBossStageAlone, 0, kNone, S::StageHBoss, kStages, 3},
    {kTestStageObjects, 0, kNone, S::StageTest, kStages, 0},
    {kTestBossStageVaro + 0, 0, Side0(kCharacterTemo), S::StageHBoss, kStages, 0},
    {kTestBossStageVaro + 1, 0, Side0(kCharacterTemo), S::StageHBoss, kStages, 2},
};

// The demo of stages 1 to 3, and its second variant.
constexpr StageStartRow kDemoRows[] = {
    {kStage1, kReset, kVaro, S::StageDemo01, kStages, 0},
    {kStage2, kReset, kVaro, S::StageDemo01, kStages, 0},
    {kStage3, kReset, kVaro, S::StageDemo01, kStages, 0},
    {kStage1 + kDemoVariantStep, kReset, kVaro, S::StageDemo01, kStages, 1},
    {kStage2 + kDemoVariantStep, kReset, kVaro, S::StageDemo01, kStages, 1},
    {kStage3 + kDemoVariantStep, kReset, kVaro, S::StageDemo01, kStages, 1},
};

template <size_t N> const StageStartRow* Find(const StageStartRow (&rows)[N], int32_t code) {
    for (const StageStartRow& row : rows)
        if (row.code == code) return &row;
    return nullptr;
}

} // namespace

const StageStartRow* FindStageStart(int32_t code) {
    return Find(kStageRows, code);
}

const StageStartRow* FindDemoStart(int32_t code) {
    return Find(kDemoRows, code);
}

/*
 * Holds the two tables that make the debug modules startable and hands them to the core. One gives
 * each module's scene class a name and a factory, the other gives each test code its flags,
 * player, scene, layer and argument. A command chosen in the debug menu becomes a code, the code
 * selects a row of the second table, and the row's scene leads to a factory from the first. A new
 * module that is to start from a code therefore needs an entry in both. InstallDebug must have run
 * before the menu can start these modules.
 */
#include "Game/Debug/DebugInstall.h"

#include "Game/Core/Game.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageStart.h"
#include "Game/Debug/AuraTest.h"
#include "Game/Debug/BossEffTest.h"
#include "Game/Debug/BossTest.h"
#include "Game/Debug/DebugMenu.h"
#include "Game/Debug/DebugScenes.h"
#include "Game/Debug/MapTest.h"
#include "Game/Debug/OniTest.h"
#include "Game/Debug/PlayTest.h"
#include "Game/Debug/RotateTest.h"
#include "Game/Debug/ScriptTest.h"
#include "Game/Debug/SelectTest.h"
#include "Game/Debug/SoundTest.h"
#include "Game/Debug/SphereTest.h"
#include "Game/Debug/StageHBoss.h"
#include "Game/Debug/StageHZako.h"
#include "Game/Debug/StageTest.h"
#include "Game/Debug/StageTestHost.h"
#include "Game/Debug/StageTestLoader.h"
#include "Game/Debug/StageTitleTest.h"
#include "Game/Debug/TestStageCodes.h"
#include "Game/Debug/WindowTest.h"

namespace {

namespace D = DebugScene;

// The test modules, in the order of their numbers.
constexpr SceneClassRow kDebugScenes[] = {
    {D::SoundTest, "SoundTest", &CreateSceneOf<SoundTest>},
    {D::ScriptTest, "ScriptTest", &CreateSceneOf<ScriptTest>},
    {D::PlayTest, "PlayTest", &CreateSceneOf<PlayTest>},
    {D::SphereTest, "SphereTest", &CreateSceneOf<SphereTest>},
    {D::MapTest, "MapTest", &CreateSceneOf<MapTest>},
    {D::AuraTest, "AuraTest", &CreateSceneOf<AuraTest>},
    {D::SelectTest, "SelectTest", &CreateSceneOf<SelectTest>},
    {D::BossEffTest, "BossEffTest", &CreateSceneOf<BossEffTest>},
    {D::RotateTest, "RotateTest", &CreateSceneOf<RotateTest>},
    {D::OniTest, "OniTest", &CreateSceneOf<OniTest>},
    {D::WindowTest, "WindowTest", &CreateSceneOf<WindowTest>},
    {D::BossTest, "BossTest", &CreateSceneOf<BossTest>},
    {D::StageTitleTest, "StageTitleTest", &CreateSceneOf<StageTitleTest>},
    {D::StageHZako, "StageHZako", &CreateSceneOf<StageHZako>},
    {D::StageHBoss, "StageHBoss", &CreateSceneOf<StageHBoss>},
    {D::StageTestHost, "StageTestHost", &CreateSceneOf<StageTestHost>},
    {D::StageTestLoader, "StageTestLoader", &CreateSceneOf<StageTestLoader>},
    {D::StageTest, "StageTest", &CreateSceneOf<StageTest>},
};

// The start rows below give code, flags, player, scene, layer and argument, and some add a last
// value that bears on which p2 is accepted. The boss effect row's 0b1011 has bits 0, 1 and 3 set,
// the same values the menu posts as p2 for its barrier variants.
constexpr uint32_t kScreens = GAME_LAYER_SCREEN;
constexpr uint32_t kStages = GAME_LAYER_STAGE;
// Carried by the stage test host, the three stage-1 rows and the play test. The two stage-1 rows
// without a player add kStartPlaysStage1 to it.
constexpr uint8_t kReset = kStartResetsRecords;

// The players the codes create most.
constexpr StartPlayer kNone = kNoStartPlayer;
// Used by the four kTestBossStage rows, whose arguments 0 to 3 follow the offset added to the
// code.
constexpr StartPlayer kVaro = Side0(kCharacterVaro);
// Shared by the stage host, the oni test, stage 1 with a player and the loader variant, so a
// change here alters all four.
constexpr StartPlayer kTestPlayer = Side0(kCharacterDov);

// What each test code starts.
constexpr StageStartRow kTestStarts[] = {
    {kTestStageHost, kReset, kTestPlayer, D::StageTestHost, kStages, 0},
    {kTestStage1, kReset | kStartPlaysStage1, kNone, SceneClass::Stage01, kStages, 0},
    {kTestStage1Again, kReset | kStartPlaysStage1, kNone, SceneClass::Stage01, kStages, 0},
    {kTestSoundMusic, 0, kNone, D::SoundTest, kScreens, 0},
    {kTestSoundEffects, 0, kNone, D::SoundTest, kScreens, 1},
    {kTestSoundVoices, 0, kNone, D::SoundTest, kScreens, 2},
    {kTestScript, 0, kNone, D::ScriptTest, kScreens, 0},
    {kTestPlay, kReset, kNone, D::PlayTest, kScreens, 0},
    {kTestSphere, 0, kNone, D::SphereTest, kScreens, 0},
    {kTestMap, 0, kNone, D::MapTest, kScreens, 0},
    {kTestAura, 0, kNone, D::AuraTest, kScreens, 0},
    {kTestSelect, 0, kNone, D::SelectTest, kScreens, 0},
    {kTestRestartBoot, kStartRestartsBoot, kNone, SceneClass::Notice, kScreens, 0},
    {kTestBossEffect, kStartArgIsP2, kNone, D::BossEffTest, kScreens, 0, 0b1011},
    {kTestRotate, 0, kNone, D::RotateTest, kScreens, 0},
    {kTestOni, 0, kTestPlayer, D::OniTest, kStages, 0},
    {kTestWindow, 0, kNone, D::WindowTest, kScreens, 0},
    {kTestBoss, 0, kNone, D::BossTest, kStages, 0},
    {kTestStageTitle, 0, kNone, D::StageTitleTest, kScreens, 0},
    {kTestStage1WithPlayer, kReset, kTestPlayer, SceneClass::Stage01, kStages, 0},
    {kTestCharSel, 0, kNone, SceneClass::CharSel, kStages, 0},
    {kTestZako, 0, kNone, D::StageHZako, kStages, 0},
    {kTestBossStage + 0, 0, kVaro, D::StageHBoss, kStages, 0},
    {kTestBossStage + 1, 0, kVaro, D::StageHBoss, kStages, 1},
    {kTestBossStage + 2, 0, kVaro, D::StageHBoss, kStages, 2},
    {kTestBossStage + 3, 0, kVaro, D::StageHBoss, kStages, 3},
    {kTestLoader + 0, kStartIdPlusP2, Side0(kCharacterWessa), D::StageTestLoader, kStages, 0},
    {kTestLoader + 1, kStartIdPlusP2, Side0(kCharacterVaro), D::StageTestLoader, kStages, 0},
    {kTestLoader + 2, kStartIdPlusP2, Side0(kCharacterOspel), D::StageTestLoader, kStages, 0},
    {kTestLoader + 3, kStartIdPlusP2, Side0(kCharacterPlint), D::StageTestLoader, kStages, 0},
    {kTestLoaderSecond + 0, kStartIdPlusP2, Side0(kCharacterTemo), D::StageTestLoader, kStages, 0},
    {kTestLoaderSecond + 1, kStartIdPlusP2, Side0NoBomb(kCharacterGorsen), D::StageTestLoader,
     kStages, 0},
    {kTestLoaderSecond + 2, kStartIdPlusP2, Side0NoBomb(kCharacterLorkav), D::StageTestLoader,
     kStages, 0},
    {kTestLoaderSecond + 3, kStartIdPlusP2, Side0NoBomb(kCharacterZaline), D::StageTestLoader,
     kStages, 0},
    {kTestLoaderVariant, kStartIdPlusP2, kTestPlayer, D::StageTestLoader, kStages, 0, 0b11},
    {kTestBossStageAlone, 0, kNone, D::StageHBoss, kStages, 3},
    {kTestStageObjects, 0, kNone, D::StageTest, kStages, 0},
    {kTestBossStageTemo + 0, 0, Side0(kCharacterTemo), D::StageHBoss, kStages, 0},
    {kTestBossStageTemo + 1, 0, Side0(kCharacterTemo), D::StageHBoss, kStages, 2},
};

} // namespace

// RunDebugCommand checks both the start row and the scene's factory before it posts a request, so
// the classes and the rows have to be registered together. Both tables have static storage and
// stay valid for the whole run.
void InstallDebug() {
    // The menu has a scene number of the core's own, not an added one, so its factory is set
    // directly and it has no row in kDebugScenes.
    SetSceneFactory(SceneClass::DebugMenu, &CreateSceneOf<DebugMenu>);
    AddSceneClasses(kDebugScenes);
    AddStageStarts(kTestStarts);
}

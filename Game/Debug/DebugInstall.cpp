#include "Game/Debug/DebugInstall.h"

#include "Game/Core/SceneTable.h"
#include "Game/Debug/AuraTest.h"
#include "Game/Debug/BossEffTest.h"
#include "Game/Debug/BossTest.h"
#include "Game/Debug/DebugMenu.h"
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
#include "Game/Debug/WindowTest.h"

void InstallDebug() {
    SetSceneFactory(SceneClass::DebugMenu, &CreateSceneOf<DebugMenu>);
    SetSceneFactory(SceneClass::SoundTest, &CreateSceneOf<SoundTest>);
    SetSceneFactory(SceneClass::ScriptTest, &CreateSceneOf<ScriptTest>);
    SetSceneFactory(SceneClass::MapTest, &CreateSceneOf<MapTest>);
    SetSceneFactory(SceneClass::WindowTest, &CreateSceneOf<WindowTest>);
    SetSceneFactory(SceneClass::SphereTest, &CreateSceneOf<SphereTest>);
    SetSceneFactory(SceneClass::AuraTest, &CreateSceneOf<AuraTest>);
    SetSceneFactory(SceneClass::BossEffTest, &CreateSceneOf<BossEffTest>);
    SetSceneFactory(SceneClass::StageHZako, &CreateSceneOf<StageHZako>);
    SetSceneFactory(SceneClass::PlayTest, &CreateSceneOf<PlayTest>);
    SetSceneFactory(SceneClass::SelectTest, &CreateSceneOf<SelectTest>);
    SetSceneFactory(SceneClass::RotateTest, &CreateSceneOf<RotateTest>);
    SetSceneFactory(SceneClass::OniTest, &CreateSceneOf<OniTest>);
    SetSceneFactory(SceneClass::BossTest, &CreateSceneOf<BossTest>);
    SetSceneFactory(SceneClass::StageTitleTest, &CreateSceneOf<StageTitleTest>);
    SetSceneFactory(SceneClass::StageHBoss, &CreateSceneOf<StageHBoss>);
    SetSceneFactory(SceneClass::StageTestHost, &CreateSceneOf<StageTestHost>);
    SetSceneFactory(SceneClass::StageTestLoader, &CreateSceneOf<StageTestLoader>);
    SetSceneFactory(SceneClass::StageTest, &CreateSceneOf<StageTest>);
}

#include "Game/Debug/DebugInstall.h"

#include "Game/Core/SceneTable.h"
#include "Game/Debug/AuraTest.h"
#include "Game/Debug/BossEffTest.h"
#include "Game/Debug/DebugMenu.h"
#include "Game/Debug/MapTest.h"
#include "Game/Debug/ScriptTest.h"
#include "Game/Debug/SoundTest.h"
#include "Game/Debug/SphereTest.h"
#include "Game/Debug/StageHZako.h"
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
}

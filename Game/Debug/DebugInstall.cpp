#include "Game/Debug/DebugInstall.h"

#include "Game/Core/SceneTable.h"
#include "Game/Debug/DebugMenu.h"
#include "Game/Debug/MapTest.h"
#include "Game/Debug/ScriptTest.h"
#include "Game/Debug/SoundTest.h"
#include "Game/Debug/WindowTest.h"

void InstallDebug() {
    SetSceneFactory(SceneClass::DebugMenu, &CreateSceneOf<DebugMenu>);
    SetSceneFactory(SceneClass::SoundTest, &CreateSceneOf<SoundTest>);
    SetSceneFactory(SceneClass::ScriptTest, &CreateSceneOf<ScriptTest>);
    SetSceneFactory(SceneClass::MapTest, &CreateSceneOf<MapTest>);
    SetSceneFactory(SceneClass::WindowTest, &CreateSceneOf<WindowTest>);
}

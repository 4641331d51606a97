#include "Game/Debug/DebugInstall.h"

#include "Game/Core/SceneTable.h"
#include "Game/Debug/DebugMenu.h"
#include "Game/Debug/MapTest.h"
#include "Game/Debug/SoundTest.h"

void InstallDebug() {
    SetSceneFactory(SceneClass::DebugMenu, &CreateSceneOf<DebugMenu>);
    SetSceneFactory(SceneClass::SoundTest, &CreateSceneOf<SoundTest>);
    SetSceneFactory(SceneClass::MapTest, &CreateSceneOf<MapTest>);
}

#pragma once
// The debug folder's scene classes, numbered on from the core's own. The debug install adds
// them with their names and factories; the test codes' rows and the launchers start them.
#include "Game/Core/SceneTable.h"

namespace DebugScene {
inline constexpr SceneClass SoundTest = AddedSceneClass(0);
inline constexpr SceneClass ScriptTest = AddedSceneClass(1);
inline constexpr SceneClass PlayTest = AddedSceneClass(2);
inline constexpr SceneClass SphereTest = AddedSceneClass(3);
inline constexpr SceneClass MapTest = AddedSceneClass(4);
inline constexpr SceneClass AuraTest = AddedSceneClass(5);
inline constexpr SceneClass SelectTest = AddedSceneClass(6);
inline constexpr SceneClass BossEffTest = AddedSceneClass(7);
inline constexpr SceneClass RotateTest = AddedSceneClass(8);
inline constexpr SceneClass OniTest = AddedSceneClass(9);
inline constexpr SceneClass WindowTest = AddedSceneClass(10);
inline constexpr SceneClass BossTest = AddedSceneClass(11);
inline constexpr SceneClass StageTitleTest = AddedSceneClass(12);
inline constexpr SceneClass StageHZako = AddedSceneClass(13);
inline constexpr SceneClass StageHBoss = AddedSceneClass(14);
inline constexpr SceneClass StageTestHost = AddedSceneClass(15);
inline constexpr SceneClass StageTestLoader = AddedSceneClass(16);
inline constexpr SceneClass StageTest = AddedSceneClass(17);
// The first number after the debug folder's: where a later folder numbers its own.
inline constexpr SceneClass End = AddedSceneClass(18);
} // namespace DebugScene

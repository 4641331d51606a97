#pragma once
// The game's composition root, the one place that knows every subsystem. A subsystem joins
// the game by
//   - its folder under Game/ and its library in Game/CMakeLists.txt, linked in subsystem
//     order (effects, stage, players, bosses, screens, debug);
//   - one install function (InstallStage in Game/Stage/StageInstall.h, ...) that fills its
//     own slots: the link table named for it (Game/Core/StageLinks.h, ...), the scene
//     factories of its classes (SetSceneFactory), its player factories and resource types,
//     and its live records' source of the state digest (GetStateDigest ().AddSource);
//   - a row for that install in kInstalls (GameRoot.cpp), in subsystem order.
// The core never includes a subsystem: it calls them through their link tables, and the
// scene dispatcher creates their classes through the factories their installs filled.
class Game;

// Builds the play screen's sprite tables (BuildPlayScreenSprites), then runs every
// subsystem's install in subsystem order. False, traced, when an install's scene class
// number is another class's already (SceneTable.h).
bool InstallSubsystems();
// The program's game: the installs, the persistent managers (Residents.h), then the Game.
// Null when the installs fail or memory runs out (nothing is left built).
Game* GameRootCreate();
// Takes the Game and the managers down and every link table and factory back to empty.
void GameRootDestroy();

#pragma once
// The processes the scene dispatcher creates, one factory per class. A class whose module
// is not part of the program yet has no factory: the dispatcher then creates nothing and
// traces so.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

enum class SceneClass : int32_t {
    Notice,
    Signature,
    NowLoading,
    Zirel,
    Title,
    DebugMenu,
    CharSel,
    Tutorial,
    StageProlog,
    Stage01,
    StageDemo01,
    StageResult,
    GameResult,
    Taiken,
    HighScore,
    StageEpilog,
    StaffRoll,
    SoundTest,
    ScriptTest,
    PlayTest,
    SphereTest,
    MapTest,
    AuraTest,
    SelectTest,
    BossEffTest,
    RotateTest,
    OniTest,
    WindowTest,
    BossTest,
    StageTitleTest,
    StageHZako,
    StageHBoss,
    StageTestHost,
    StageTestLoader,
    StageTest,
    Count,
};

// Allocates and constructs one process of its class; null when memory runs out.
using SceneCreateFn = SProc* (*)();

// The class name ("Notice", "StageTestLoader"); null outside the table.
const char* SceneClassName(SceneClass cls);
// The factory in force for a class; null when the class is not built.
SceneCreateFn GetSceneFactory(SceneClass cls);
// Replaces the factory of a class (stand-in screens in tests).
void SetSceneFactory(SceneClass cls, SceneCreateFn create);
// Back to the program's own table.
void ResetSceneFactories();

#pragma once
// The processes the scene dispatcher creates, one factory per class. Each class's
// subsystem sets its factory in its install (SetSceneFactory (SceneClass::Title,
// &CreateSceneOf<Title>)); a class whose subsystem has not set one has none, and the
// dispatcher then creates nothing and traces so.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <new>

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

// The factory of a process class with a default constructor.
template <class T> SProc* CreateSceneOf() {
    return new (std::nothrow) T;
}

// The class name ("Notice", "StageTestLoader"); null outside the table.
const char* SceneClassName(SceneClass cls);
// The factory in force for a class; null when the class is not built.
SceneCreateFn GetSceneFactory(SceneClass cls);
// Sets the factory of a class (a subsystem's install; stand-in screens in tests).
void SetSceneFactory(SceneClass cls, SceneCreateFn create);
// Every class back to no factory.
void ResetSceneFactories();

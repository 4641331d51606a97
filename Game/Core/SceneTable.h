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

// The factories of N process classes by index, with their names; an index outside the
// table has no name and no factory and is not set.
template <int32_t N> class FactoryTable {
public:
    constexpr explicit FactoryTable(const char* const (&names)[N]) : m_names(names) {}
    const char* Name(int32_t i) const { return In(i) ? m_names[i] : nullptr; }
    SceneCreateFn Get(int32_t i) const { return In(i) ? m_factories[i] : nullptr; }
    void Set(int32_t i, SceneCreateFn create) {
        if (In(i)) m_factories[i] = create;
    }
    void Reset() {
        for (SceneCreateFn& f : m_factories)
            f = nullptr;
    }

private:
    static constexpr bool In(int32_t i) { return i >= 0 && i < N; }
    const char* const (&m_names)[N];
    SceneCreateFn m_factories[N] = {};
};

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

// Creates a process by its factory and adds it to parent's layer with the INIT argument.
// Without a factory nothing is created ("<name> is not part of this build: nothing
// created" is traced); null then, when memory runs out or when parent could not take it.
SProc* CreateProcOf(SProc& parent, uint32_t layer, SceneCreateFn create, const char* name,
                    int32_t arg);

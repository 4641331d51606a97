#pragma once
// The processes the scene dispatcher creates, by class: a number, a name and a factory.
// The core numbers and names the classes its own dispatcher and stage starts name; a
// subsystem numbers its further classes on from those, in a header of its own folder, and
// adds them with their names in its install (AddSceneClasses). A number that two
// subsystems claim fails the installs (RefusedSceneClasses), so no game is built on it.
// Each class's subsystem sets its factory in its install; a class without one creates
// nothing and the dispatcher traces so.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <new>
#include <span>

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
    FirstAdded, // the first number a subsystem's own class may take
};

// Numbers from FirstAdded up to this one (exclusive) are there for the subsystems.
inline constexpr int32_t kSceneClassCapacity = 64;

// The i-th number after the core's own: how a subsystem numbers its classes.
constexpr SceneClass AddedSceneClass(int32_t i) {
    return static_cast<SceneClass>(static_cast<int32_t>(SceneClass::FirstAdded) + i);
}

// Allocates and constructs one process of its class; null when memory runs out.
using SceneCreateFn = SProc* (*)();

// A class a subsystem adds: its number, its name and its factory.
struct SceneClassRow {
    SceneClass cls;
    const char* name;
    SceneCreateFn create;
};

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

// Adds a subsystem's classes with their names and factories. A row whose number is not a
// subsystem's (below FirstAdded, or from the capacity on) or is already another name's is
// left out and traced; false then.
bool AddSceneClasses(std::span<const SceneClassRow> rows);
// How many rows AddSceneClasses has left out since the last reset.
int32_t RefusedSceneClasses();
// The class name ("Notice", "StageTestLoader"); null for a number no class holds.
const char* SceneClassName(SceneClass cls);
// The factory in force for a class; null when the class is not built.
SceneCreateFn GetSceneFactory(SceneClass cls);
// Sets the factory of a class that has a name (a subsystem's install; stand-in screens in
// tests); nothing for a number no class holds.
void SetSceneFactory(SceneClass cls, SceneCreateFn create);
// Every class back to no factory, the subsystems' classes gone and none refused.
void ResetSceneClasses();

// Creates a process by its factory and adds it to parent's layer with the INIT argument.
// Without a factory nothing is created ("<name> is not part of this build: nothing
// created" is traced); null then, when memory runs out or when parent could not take it.
SProc* CreateProcOf(SProc& parent, uint32_t layer, SceneCreateFn create, const char* name,
                    int32_t arg);

#include "Game/Core/SceneTable.h"

#include "Vrek/Kernel/SDebug.h"

namespace {

constexpr int32_t kCount = static_cast<int32_t>(SceneClass::Count);

// The class names, in SceneClass order.
constexpr const char* kSceneNames[kCount] = {
    "Notice",      "Signature",   "NowLoading",    "Zirel",           "Title",
    "DebugMenu",   "CharSel",     "Tutorial",      "StageProlog",     "Stage01",
    "StageDemo01", "StageResult", "GameResult",    "Taiken",          "HighScore",
    "StageEpilog", "StaffRoll",   "SoundTest",     "ScriptTest",      "PlayTest",
    "SphereTest",  "MapTest",     "AuraTest",      "SelectTest",      "BossEffTest",
    "RotateTest",  "OniTest",     "WindowTest",    "BossTest",        "StageTitleTest",
    "StageHZako",  "StageHBoss",  "StageTestHost", "StageTestLoader", "StageTest",
};

// Filled by the subsystems' installs.
constinit FactoryTable<kCount> g_factories{kSceneNames};

int32_t IndexOf(SceneClass cls) {
    return static_cast<int32_t>(cls);
}

} // namespace

const char* SceneClassName(SceneClass cls) {
    return g_factories.Name(IndexOf(cls));
}

SceneCreateFn GetSceneFactory(SceneClass cls) {
    return g_factories.Get(IndexOf(cls));
}

void SetSceneFactory(SceneClass cls, SceneCreateFn create) {
    g_factories.Set(IndexOf(cls), create);
}

void ResetSceneFactories() {
    g_factories.Reset();
}

SProc* CreateProcOf(SProc& parent, uint32_t layer, SceneCreateFn create, const char* name,
                    int32_t arg) {
    if (!create) {
        DebugTrace("%s(%d) : %s is not part of this build: nothing created\n", __FILE__, __LINE__,
                   name);
        return nullptr;
    }
    SProc* proc = create();
    if (!proc) {
        DebugTrace("%s(%d) : %s could not be allocated\n", __FILE__, __LINE__, name);
        return nullptr;
    }
    // The result of INIT is not looked at: a process that failed stays in its layer.
    parent.CreateChild(layer, proc, arg);
    if (proc->GetParent() != &parent) {
        delete proc; // never linked: nothing else owns it
        return nullptr;
    }
    return proc;
}

#include "Game/Core/SceneTable.h"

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
constinit SceneCreateFn g_factories[kCount] = {};

int32_t IndexOf(SceneClass cls) {
    const int32_t i = static_cast<int32_t>(cls);
    return i >= 0 && i < kCount ? i : -1;
}

} // namespace

const char* SceneClassName(SceneClass cls) {
    const int32_t i = IndexOf(cls);
    return i < 0 ? nullptr : kSceneNames[i];
}

SceneCreateFn GetSceneFactory(SceneClass cls) {
    const int32_t i = IndexOf(cls);
    return i < 0 ? nullptr : g_factories[i];
}

void SetSceneFactory(SceneClass cls, SceneCreateFn create) {
    if (const int32_t i = IndexOf(cls); i >= 0) g_factories[i] = create;
}

void ResetSceneFactories() {
    for (SceneCreateFn& f : g_factories)
        f = nullptr;
}

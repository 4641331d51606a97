#include "Game/Core/SceneTable.h"

namespace {

constexpr int32_t kCount = static_cast<int32_t>(SceneClass::Count);

struct SceneRow {
    const char* name;
    SceneCreateFn create;
};

// The program's factories, in SceneClass order. A module fills its row when it lands.
constexpr SceneRow kSceneRows[kCount] = {
    {"Notice", nullptr},          {"Signature", nullptr},   {"NowLoading", nullptr},
    {"Zirel", nullptr},           {"Title", nullptr},       {"DebugMenu", nullptr},
    {"CharSel", nullptr},         {"Tutorial", nullptr},    {"StageProlog", nullptr},
    {"Stage01", nullptr},         {"StageDemo01", nullptr}, {"StageResult", nullptr},
    {"GameResult", nullptr},      {"Taiken", nullptr},      {"HighScore", nullptr},
    {"StageEpilog", nullptr},     {"StaffRoll", nullptr},   {"SoundTest", nullptr},
    {"ScriptTest", nullptr},      {"PlayTest", nullptr},    {"SphereTest", nullptr},
    {"MapTest", nullptr},         {"AuraTest", nullptr},    {"SelectTest", nullptr},
    {"BossEffTest", nullptr},     {"RotateTest", nullptr},  {"OniTest", nullptr},
    {"WindowTest", nullptr},      {"BossTest", nullptr},    {"StageTitleTest", nullptr},
    {"StageHZako", nullptr},      {"StageHBoss", nullptr},  {"StageTestHost", nullptr},
    {"StageTestLoader", nullptr}, {"StageTest", nullptr},
};

SceneCreateFn g_factories[kCount] = {};
bool g_loaded = false;

int32_t IndexOf(SceneClass cls) {
    const int32_t i = static_cast<int32_t>(cls);
    return i >= 0 && i < kCount ? i : -1;
}

void LoadTable() {
    for (int32_t i = 0; i < kCount; ++i)
        g_factories[i] = kSceneRows[i].create;
    g_loaded = true;
}

} // namespace

const char* SceneClassName(SceneClass cls) {
    const int32_t i = IndexOf(cls);
    return i < 0 ? nullptr : kSceneRows[i].name;
}

SceneCreateFn GetSceneFactory(SceneClass cls) {
    const int32_t i = IndexOf(cls);
    if (i < 0) return nullptr;
    if (!g_loaded) LoadTable();
    return g_factories[i];
}

void SetSceneFactory(SceneClass cls, SceneCreateFn create) {
    const int32_t i = IndexOf(cls);
    if (i < 0) return;
    if (!g_loaded) LoadTable();
    g_factories[i] = create;
}

void ResetSceneFactories() {
    LoadTable();
}

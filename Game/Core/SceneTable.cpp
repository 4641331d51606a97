/*
 * Keeps one table that maps a class number to a name and a factory, and creates processes from it.
 * Installs add rows or set factories first; the lookups then answer from the same table through
 * IndexOf, which turns a bad or unnamed number into -1. CreateProcOf does not read the table: its
 * caller passes the factory and name it looked up.
 */
#include "Game/Core/SceneTable.h"

#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kCoreCount = static_cast<int32_t>(SceneClass::FirstAdded);

// The core's class names, in SceneClass order.
constexpr const char* kCoreNames[kCoreCount] = {
    "Notice",     "Signature", "NowLoading",  "Zirel",       "Title",       "DebugMenu",
    "CharSel",    "Tutorial",  "StageProlog", "Stage01",     "StageDemo01", "StageResult",
    "GameResult", "Taiken",    "HighScore",   "StageEpilog", "StaffRoll",
};

// Every number's name (null: no class) and factory; the subsystems' part is filled by
// their installs and emptied by a reset.
struct SceneClasses {
    // A non-null name is what marks a number as held. A core number is therefore valid even while
    // its factory is null.
    const char* names[kSceneClassCapacity];
    SceneCreateFn factories[kSceneClassCapacity];
    int32_t refused; // rows left out since the last reset
};
// Constant initialisation has the table ready before any dynamic initialiser runs. Entries 0 to 16
// get the core names; 17 to 63 start null, which means free.
constinit SceneClasses g_classes = [] {
    SceneClasses c{};
    std::copy(std::begin(kCoreNames), std::end(kCoreNames), c.names);
    return c;
}();

int32_t IndexOf(SceneClass cls) {
    const int32_t i = static_cast<int32_t>(cls);
    return i >= 0 && i < kSceneClassCapacity && g_classes.names[i] ? i : -1;
}

bool AddSceneClass(const SceneClassRow& row) {
    const int32_t i = static_cast<int32_t>(row.cls);
    const char* held = i >= kCoreCount && i < kSceneClassCapacity ? g_classes.names[i] : "";
    // A free number takes any named row. A held one takes only a row with the same name, compared
    // by text, so repeating an install just replaces the factory.
    if (!row.name || (held && std::strcmp(held, row.name) != 0)) {
        DebugTrace("%s(%d) : scene class %d (%s) is not free: left out\n", __FILE__, __LINE__, i,
                   row.name ? row.name : "?");
        ++g_classes.refused;
        return false;
    }
    // Only the pointer is kept, so the name must stay alive until the next reset.
    g_classes.names[i] = row.name;
    g_classes.factories[i] = row.create;
    return true;
}

} // namespace

bool AddSceneClasses(std::span<const SceneClassRow> rows) {
    bool all = true;
    // The call stands before the && so that a refusal does not stop the later rows: accepted,
    // refused, accepted adds two rows and returns false.
    for (const SceneClassRow& row : rows)
        all = AddSceneClass(row) && all;
    return all;
}

const char* SceneClassName(SceneClass cls) {
    const int32_t i = IndexOf(cls);
    return i >= 0 ? g_classes.names[i] : nullptr;
}

SceneCreateFn GetSceneFactory(SceneClass cls) {
    const int32_t i = IndexOf(cls);
    return i >= 0 ? g_classes.factories[i] : nullptr;
}

void SetSceneFactory(SceneClass cls, SceneCreateFn create) {
    if (const int32_t i = IndexOf(cls); i >= 0) g_classes.factories[i] = create;
}

int32_t RefusedSceneClasses() {
    return g_classes.refused;
}

void ResetSceneClasses() {
    std::fill(std::begin(g_classes.factories), std::end(g_classes.factories), nullptr);
    // Filling starts past the core names, so core numbers stay valid and SetSceneFactory can serve
    // them again after a reset.
    std::fill(std::begin(g_classes.names) + kCoreCount, std::end(g_classes.names), nullptr);
    g_classes.refused = 0;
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
    // The parent pointer tells whether the child was taken. A non-null return means linked, not
    // that INIT succeeded.
    if (proc->GetParent() != &parent) {
        delete proc; // never linked: nothing else owns it
        return nullptr;
    }
    return proc;
}

/*
 * Registers, looks up and runs one create function per stage actor class, with the enum value as
 * the index throughout. Creation reads the factory at call time, so installs come first.
 */
#include "Game/Core/StageActorTable.h"

namespace {

constexpr int32_t kCount = static_cast<int32_t>(StageActor::Count);

// In StageActor order: the enum value picks the name, so both lists change together.
constexpr const char* kNames[kCount] = {"Boss11", "Boss12", "BgmTitle", "StageTitle"};

// Filled by the subsystems' installs.
constinit FactoryTable<kCount> g_factories{kNames};

} // namespace

const char* StageActorName(StageActor cls) {
    return g_factories.Name(static_cast<int32_t>(cls));
}

SceneCreateFn GetStageActorFactory(StageActor cls) {
    return g_factories.Get(static_cast<int32_t>(cls));
}

void SetStageActorFactory(StageActor cls, SceneCreateFn create) {
    g_factories.Set(static_cast<int32_t>(cls), create);
}

void ResetStageActorFactories() {
    g_factories.Reset();
}

SProc* CreateStageActor(SProc& parent, StageActor cls, uint32_t layer, int32_t arg) {
    const char* name = StageActorName(cls);
    return CreateProcOf(parent, layer, GetStageActorFactory(cls), name ? name : "?", arg);
}

#pragma once
// The processes a stage creates by class: its two bosses and its two captions. Each
// class's subsystem sets its factory in its install; a class without one creates nothing
// and is traced, and the stage's timeline goes on without it.
#include "Game/Core/SceneTable.h"

enum class StageActor : int32_t {
    Boss11,     // the stage-1 mid-boss
    Boss12,     // the stage-1 boss
    BgmTitle,   // the music caption (INIT: the music-title index)
    StageTitle, // the stage caption (INIT: the stage code)
    Count,
};

// The class name ("Boss11"); null outside the table.
const char* StageActorName(StageActor cls);
// The factory in force for a class; null when the class is not built. A boss factory
// makes a Boss.
SceneCreateFn GetStageActorFactory(StageActor cls);
void SetStageActorFactory(StageActor cls, SceneCreateFn create);
// Every class back to no factory.
void ResetStageActorFactories();
// Creates one of the class under parent in layer with the INIT argument (CreateProcOf).
SProc* CreateStageActor(SProc& parent, StageActor cls, uint32_t layer, int32_t arg);

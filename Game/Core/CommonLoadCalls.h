#pragma once
// Scene request 1's two hand-overs to the resource manager (group 0): the play screen's
// common resources, then its parameter files and sound banks (Game/Core/PlayScreenRsc.h).
// Tests replace the seams to load lists of their own, or none.
#include "Game/Core/TestSeam.h"

// CommonRscList and GameDataRscList created from their tables; nothing without a resource
// manager.
void LoadCommonResources();
void LoadGameData();

struct CommonLoadCalls {
    TestSeam<void()> commonResources{&LoadCommonResources};
    TestSeam<void()> gameData{&LoadGameData};
};

#pragma once
// The talk-script player as the Game sees it: its run state (0 idle) keeps the pause menu
// shut and the play held while a talk scene runs. Tests replace the seam to stand a talk in.
#include "Game/Core/TestSeam.h"

#include <cstdint>

// The state of the running talk player; 0 while none runs.
int32_t TalkRunState();

struct TalkCalls {
    TestSeam<int32_t()> runState{&TalkRunState};
};

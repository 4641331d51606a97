#pragma once
// The talk-script player as the Game sees it: its run state (0 idle) keeps the pause menu
// shut while a talk scene runs. Filled by the player while one is running.
#include "Game/Core/LinkSlot.h"

#include <cstdint>

struct TalkLinks {
    LinkSlot<int32_t()> runState{"talkRunState"};
};

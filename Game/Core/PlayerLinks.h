#pragma once
// What the core rules and the Game ask of the player subsystem beyond the Player class
// (Player.h): the one call that reaches its shot manager.
#include "Game/Core/LinkSlot.h"

#include <cstdint>

struct PlayerLinks {
    // Player shots of one side, or every shot for 2.
    LinkSlot<void(int32_t side)> killPlayerShots{"killPlayerShots"};
};

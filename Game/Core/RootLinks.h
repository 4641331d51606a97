#pragma once
// What the dispatcher asks of the composition root (Game/Link): scene request 2 hangs the
// persistent managers into the Game's layers. Filled while the managers exist.
#include "Game/Core/LinkSlot.h"

class Game;

struct RootLinks {
    LinkSlot<void(Game&)> addResidents{"addResidents"};
};

#pragma once
// The bosses' operations that the core rules call, filled by the boss classes.
#include "Game/Core/LinkSlot.h"

class SProc;

struct BossLinks {
    // The boss's notice that every enemy shot was cleared.
    LinkSlot<void(SProc* boss)> shotsCleared{"bossShotsCleared"};
};

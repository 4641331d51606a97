#pragma once
// The bosses' operations that the core rules call, filled by the boss classes.
#include "Game/Core/LinkSlot.h"

class BossBarrier;
class SProc;

struct BossLinks {
    // The boss's notice that every enemy shot was cleared.
    LinkSlot<void(SProc* boss)> shotsCleared{"bossShotsCleared"};
    // A stage boss's companion barrier to a state (6: the defeat sequence); a null barrier
    // is skipped by the filler.
    LinkSlot<void(BossBarrier* barrier, int32_t state)> setBarrierState{"bossBarrierSetState"};
};

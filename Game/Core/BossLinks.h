#pragma once
// The bosses' operations that the core rules call, filled by the boss classes.
#include "Game/Core/LinkSlot.h"

#include <cstdint>

class Boss;
class BossBarrier;
class SProc;
struct BossParamLists;

struct BossLinks {
    // The boss's notice that every enemy shot was cleared.
    LinkSlot<void(SProc* boss)> shotsCleared{"bossShotsCleared"};
    // A stage boss's companion barrier to a state (6: the defeat sequence); a null barrier
    // is skipped by the filler.
    LinkSlot<void(BossBarrier* barrier, int32_t state)> setBarrierState{"bossBarrierSetState"};
    // A stage boss's companion barrier, made and added as the boss's child on the layer with
    // the INIT argument; null when there is none (the boss then waits in its state 0, as
    // the barrier is what leads it into the fight).
    LinkSlot<BossBarrier*(Boss* owner, uint32_t layer, int32_t arg)> addBarrier{"bossAddBarrier"};
    // The lists into which the parameter reader publishes the bosses' gauges, coins and
    // parts; null when there are none.
    LinkSlot<BossParamLists*()> paramLists{"bossParamLists"};
};

#pragma once
// The mid-boss's parts on its stand-in body (both of its models): a turret riding on each
// launcher pod under the nose, a spreader gun at each wing's trailing edge, an armour
// plate over the nose, and the points the game reads there (circles and muzzles), so that
// the pieces its parts flash, fire from and hide are pieces one can see.
#include "tools/datakit/lib/StandInCraft.h"

#include <cstdint>

// Whether a model path is one of the mid-boss's.
bool IsStandInMidBoss(const char* path);
// The piece of frame n, in the craft's half-extent units, and the frame it hangs under;
// false (both left alone) for a frame that is none of the parts'.
bool StandInMidBossPiece(int32_t frame, StandInBlock* block, int32_t* parent);

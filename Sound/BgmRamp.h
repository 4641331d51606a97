#pragma once
// A two-segment volume ramp between -999, a peak and their midpoint ((-999 + peak) / 2):
// the first half of the steps runs from one end to the midpoint, the second half from the
// midpoint to the other end. One ramp at a time, stepped by the caller.
#include <cstdint>

inline constexpr int32_t kBgmRampFloor = -999;
// What BgmRampStep gives once the steps are used up: below every level a ramp takes.
inline constexpr int32_t kBgmRampDone = INT32_MIN;

// Starts a ramp of steps steps: from -999 up to peak when direction is 0, from peak down to
// -999 otherwise. The first argument is not read. Of an odd count the second half has the
// extra step.
void BgmRampStart(int32_t unused, int32_t direction, int32_t steps, int32_t peak);
// The level after one more step (the last step gives the far end), or kBgmRampDone.
int32_t BgmRampStep();

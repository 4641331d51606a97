#pragma once
// The engine's tick clock: the performance counter divided by 256, converted to frames at
// 59.878 frames per second. The graphic manager measures frame times with it; the u32
// wraps, so callers take differences of readings.
#include <cstdint>

constexpr double kGpFramesPerSecond = 59.878;

// The performance counter shifted right by 8 bits, truncated to 32 bits.
uint32_t GpTicks();
// ticks / ticks per frame. The divisor is computed from the counter frequency on the first
// call and cached; later changes of the frequency are not seen.
float GpTicksToFrames(uint32_t ticks);
// Forgets the cached divisor (ticks per frame back to 1.0, not computed), for tests.
void GpTicksReset();

#pragma once
// Clocks of the system: a high-resolution monotonic counter with its frequency, a
// millisecond clock and a sleep. Tests can put a time source of their own in place.
#include <cstdint>
#include <functional>

namespace plat {

// Counter of the monotonic clock (nanoseconds here) and its counts per second.
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();
// Milliseconds of the monotonic clock, wrapping at 32 bits.
uint32_t GetTickCount();
void Sleep(uint32_t ms);

// A replacement for the counter, its frequency and the sleep; empty members keep the
// system's.
struct TimeSource {
    std::function<int64_t()> counter;
    std::function<int64_t()> frequency;
    std::function<void(uint32_t ms)> sleep = {};
};
// Installs a time source (an empty one restores the system clock); returns the previous.
TimeSource SetTimeSource(TimeSource source);

} // namespace plat

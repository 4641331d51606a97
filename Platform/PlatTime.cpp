/*
 * Serves the counter, its frequency and the sleep from g_source where it has a function for them,
 * and from the system otherwise; GetTickCount reads the system clock whatever source is installed.
 */
#include "Platform/PlatTime.h"

#include <cerrno>
#include <ctime>
#include <utility>

namespace plat {

namespace {

TimeSource g_source;

int64_t MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

int64_t QueryPerformanceCounter() {
    return g_source.counter ? g_source.counter() : MonotonicNanoseconds();
}

int64_t QueryPerformanceFrequency() {
    return g_source.frequency ? g_source.frequency() : 1000000000;
}

uint32_t GetTickCount() {
    return static_cast<uint32_t>(MonotonicNanoseconds() / 1000000);
}

void Sleep(uint32_t ms) {
    if (g_source.sleep) {
        g_source.sleep(ms);
        return;
    }
    // tv_nsec must stay below one second, so 1500 ms is split into 1 s and 500000000 ns.
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
    // Resume after a signal with the time that remains.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

TimeSource SetTimeSource(TimeSource source) {
    return std::exchange(g_source, std::move(source));
}

} // namespace plat

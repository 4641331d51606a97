#include "App/FrameTimer.h"

#include "Platform/PlatTime.h"

namespace {

struct TimerState {
    bool setUp = false;
    bool counter = false; // the performance counter is in use
    bool stopped = false; // kept apart from the stop time, which may be any reading
    int64_t frequency = 0;
    // With the counter: ticks. Without: seconds of the millisecond clock.
    int64_t base = 0, last = 0, stopTime = 0;
    double baseS = 0.0, lastS = 0.0, stopTimeS = 0.0;
};

TimerState g_timer;

void SetUp() {
    g_timer = TimerState{};
    g_timer.setUp = true;
    g_timer.frequency = plat::QueryPerformanceFrequency();
    g_timer.counter = g_timer.frequency > 0;
    // The application time starts at 0 here, so a first start has nothing to make up.
    if (g_timer.counter) {
        g_timer.base = g_timer.last = plat::QueryPerformanceCounter();
    } else {
        g_timer.baseS = g_timer.lastS = plat::GetTickCount() * 0.001;
    }
}

double CounterCommand(int32_t command) {
    TimerState& t = g_timer;
    const bool readClock = !t.stopped || command == TIMER_START || command == TIMER_GETABSOLUTETIME;
    const int64_t now = readClock ? plat::QueryPerformanceCounter() : t.stopTime;
    const double f = double(t.frequency);
    switch (command) {
    case TIMER_RESET:
        t.base = t.last = now;
        return 0.0;
    case TIMER_START:
        // Only a stopped timer has time to make up; starting a running one keeps its base.
        if (t.stopped) t.base += now - t.stopTime;
        t.stopped = false;
        t.stopTime = 0;
        t.last = now;
        return 0.0;
    case TIMER_STOP:
        t.stopTime = now;
        t.stopped = true;
        t.last = now;
        return 0.0;
    case TIMER_ADVANCE:
        t.stopTime += t.frequency / 10;
        return 0.0;
    case TIMER_GETABSOLUTETIME:
        return double(now) / f;
    case TIMER_GETAPPTIME:
        return double(now - t.base) / f;
    default: { // TIMER_GETELAPSEDTIME
        const double elapsed = double(now - t.last) / f;
        t.last = now;
        return elapsed;
    }
    }
}

double MillisecondCommand(int32_t command) {
    TimerState& t = g_timer;
    const bool readClock = !t.stopped || command == TIMER_START || command == TIMER_GETABSOLUTETIME;
    const double now = readClock ? plat::GetTickCount() * 0.001 : t.stopTimeS;
    switch (command) {
    case TIMER_RESET:
        t.baseS = t.lastS = now;
        return 0.0;
    case TIMER_START:
        if (t.stopped) t.baseS += now - t.stopTimeS;
        t.stopped = false;
        t.stopTimeS = 0.0;
        t.lastS = now;
        return 0.0;
    case TIMER_STOP:
        // The millisecond clock keeps the last elapsed reading where it was.
        t.stopTimeS = now;
        t.stopped = true;
        return 0.0;
    case TIMER_ADVANCE:
        t.stopTimeS += 0.1;
        return 0.0;
    case TIMER_GETABSOLUTETIME:
        return now;
    case TIMER_GETAPPTIME:
        return now - t.baseS;
    default: {
        const double elapsed = now - t.lastS;
        t.lastS = now;
        return elapsed;
    }
    }
}

} // namespace

double FrameTimer(int32_t command) {
    if (command < TIMER_RESET || command > TIMER_GETELAPSEDTIME) return -1.0;
    if (!g_timer.setUp) SetUp();
    return g_timer.counter ? CounterCommand(command) : MillisecondCommand(command);
}

void FrameTimerForget() {
    g_timer = TimerState{};
}

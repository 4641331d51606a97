#pragma once
// The program's clock in seconds, driven by command numbers. It can be stopped, started
// and stepped, so that the application time stands still while the framework pauses;
// the absolute time always runs. The high-resolution counter is used when its frequency
// can be read, otherwise the millisecond clock.
#include <cstdint>

enum FrameTimerCommand : int32_t {
    TIMER_RESET = 0,
    TIMER_START = 1,
    TIMER_STOP = 2,
    TIMER_ADVANCE = 3,
    TIMER_GETABSOLUTETIME = 4,
    TIMER_GETAPPTIME = 5,
    TIMER_GETELAPSEDTIME = 6,
};

// Commands 0 to 3 return 0.0, 4 to 6 seconds; any other command returns -1.0 and changes
// nothing. The first call chooses the clock and starts the application time at 0.
double FrameTimer(int32_t command);
// Forgets the clock and its state, so the next call sets up again (tests).
void FrameTimerForget();

/*
 * Keeps the frame clock and segment index of a key curve: Begin allocates the times, which must be
 * filled in before Step compares the clock with them.
 */
#include "Game/Toolkit/CurveClock.h"

#include <new>

void CurveClock::Step() {
    if (!active) return;
    if (keyCount < 2) {
        // A single key has no segment to walk.
        active = 0;
        return;
    }
    time += 1.0f;
    if (times[segment + 1] <= time) {
        ++segment;
        if (segment + 1 >= keyCount) {
            if (loop) {
                segment = 0;
                time = 0.0f;
            } else {
                // Going back keeps segment + 1 a valid key index: with three keys the walk stops
                // in segment 1.
                --segment;
                active = 0;
            }
        }
    }
}

bool CurveClock::Begin(int32_t n, uint8_t loopFlag) {
    Clear();
    times.reset(new (std::nothrow) float[n]());
    if (!times) return false;
    keyCount = n;
    loop = loopFlag;
    active = 1;
    return true;
}

void CurveClock::Clear() {
    times.reset();
    keyCount = 0;
    segment = 0;
    time = 0.0f;
    active = 0;
}

int32_t CurveClock::SegmentState(float t, float span) {
    if (t == 0.0f) return 0;
    // SegmentSpan is one frame short of the next key, so keys at 0 and 10 give state 1 at time 9.
    if (t == span) return 1;
    return 2;
}

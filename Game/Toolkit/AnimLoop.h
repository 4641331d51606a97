#pragma once
// Shared step of the animation cursors that wrap at the ends of a looping list.
#include <cmath>

// The time of a looping cursor after one wrap: time - total forwards, time + total
// backwards (total > 0). When the total is too small against the time to change it in
// float, the time is folded into the pass [0, total) instead, so the wrap always makes
// progress.
inline float WrapLoopTime(float time, float total, bool forward) {
    const float wrapped = forward ? time - total : time + total;
    if (wrapped != time) return wrapped;
    float folded = std::fmod(time, total);
    if (folded < 0.0f) folded += total;
    return folded;
}

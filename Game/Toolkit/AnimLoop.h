#pragma once
// Shared step of the animation cursors that wrap at the ends of a looping list.
#include <cmath>
#include <cstdint>

// Wraps the time of a looping cursor that ran past an end (total > 0): forwards by
// subtracting the total, backwards by adding it. Where a step spans more than one further
// pass (or the total is too small against the time to change it in float), the time is
// folded into [0, total) at once instead of pass by pass, so a wrap never takes longer
// than one walk over the list. Returns the passes wrapped.
inline int32_t WrapLoopTime(float& time, float total, bool forward) {
    const float once = forward ? time - total : time + total;
    if (forward ? once < total : once >= 0.0f) {
        time = once;
        return 1;
    }
    const float passes = std::floor(time / total);
    float folded = std::fmod(time, total);
    if (folded < 0.0f) folded += total;
    if (!(folded < total)) folded = 0.0f;
    time = folded;
    const float n = forward ? passes : -passes;
    return n >= float(INT32_MAX) ? INT32_MAX : n >= 1.0f ? int32_t(n) : 1;
}

// count + n, saturating.
inline int32_t AddLoopCount(int32_t count, int32_t n) {
    return n > INT32_MAX - count ? INT32_MAX : count + n;
}

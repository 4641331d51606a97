/*
 * Runs a linear fade by recomputing the value from its end points each step, so rounding errors do
 * not add up.
 */
#include "Game/Toolkit/FadeValue.h"

void FadeValue::Set(float start, float target, int32_t length) {
    from = start;
    to = target;
    value = start;
    frame = 0;
    frames = length;
}

void FadeValue::Retarget(float target, int32_t length) {
    from = value;
    to = target;
    frame = 0;
    frames = length;
}

void FadeValue::Step() {
    if (frame < frames) ++frame;
    // From 0 to 1 over 4 frames, the second Step gives 0.5.
    value = frames > 0 ? from + (to - from) * static_cast<float>(frame) / static_cast<float>(frames)
                       : to;
}

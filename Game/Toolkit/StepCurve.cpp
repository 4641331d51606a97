/*
 * Holds one word per key beside the times and clock kept by CurveClock, so Create has to make both
 * arrays before SetKey fills them and Evaluate reads them.
 */
#include "Game/Toolkit/StepCurve.h"

#include <new>

void StepCurve::Create(int32_t n, uint8_t loopFlag) {
    if (n < 1) return;
    values.reset();
    if (!Begin(n, loopFlag)) return;
    // The trailing () zeroes the words, so an unset key yields 0.
    values.reset(new (std::nothrow) uint32_t[n]());
    if (!values) Clear();
}

void StepCurve::SetKey(int32_t i, float keyTime, uint32_t value) {
    if (!KeyInRange(i)) return;
    times[i] = keyTime;
    values[i] = value;
}

bool StepCurve::Evaluate(uint32_t* out, int32_t* state) const {
    if (EvaluateWithoutSegment(values.get(), out, state)) return true;
    *out = active ? values[segment] : values[segment + 1];
    *state = SegmentState(SegmentOffset(), SegmentSpan());
    return true;
}

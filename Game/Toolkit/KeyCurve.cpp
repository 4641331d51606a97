#include "Game/Toolkit/KeyCurve.h"

#include "Game/Toolkit/Easing.h"

#include <new>

void KeyCurve::Create(int32_t n, uint8_t loopFlag) {
    if (n < 1) return;
    values.reset();
    kinds.reset();
    if (!Begin(n, loopFlag)) return;
    values.reset(new (std::nothrow) float[n]());
    kinds.reset(new (std::nothrow) int32_t[n]());
    if (!values || !kinds) {
        values.reset();
        kinds.reset();
        Clear();
    }
}

void KeyCurve::CreateSpan(float a, float b, float n, CurveEasing kind, uint8_t loopFlag) {
    Create(2, loopFlag);
    SetKey(0, 0.0f, a, kCurveLinear);
    SetKey(1, n, b, kind);
}

void KeyCurve::SetKey(int32_t i, float keyTime, float value, CurveEasing kind) {
    if (!KeyInRange(i)) return;
    times[i] = keyTime;
    values[i] = value;
    kinds[i] = kind;
}

bool KeyCurve::Evaluate(float* out, int32_t* state) const {
    if (EvaluateWithoutSegment(values.get(), out, state)) return true;
    const int32_t s = segment;
    const float t = SegmentOffset();
    const float span = SegmentSpan();
    const int32_t kind = kinds[s + 1];
    if (!active) {
        // Stopped with the clock at the last key, where the general rule would overshoot the
        // end: easing from the last value to itself yields it exactly for every known kind.
        CurveEase(kind, values[s + 1], values[s + 1], 1.0f, out);
    } else {
        // Keys less than two frames apart give no span: the segment is at its start on its
        // first frame and at its end after it.
        const float f = span > 0.0f ? t / span : (t > 0.0f ? 1.0f : 0.0f);
        CurveEase(kind, values[s], values[s + 1], f, out);
    }
    *state = SegmentState(t, span);
    return true;
}

/*
 * Computes the easing curves and picks one by number. The three public dispatchers share Ease,
 * which checks the kind against a count before it indexes a table, and differ in their table and
 * in what an unknown kind does.
 */
#include "Game/Toolkit/Easing.h"

#include "Vrek/Graphic/SMathTurn.h"

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float EaseInSine(float a, float b, float t) {
    const float d = b - a;
    // A quarter turn at t = 1 takes the cosine from 1 to 0, so the start is the slow end.
    return a + d * (1.0f - CosTurn(t * 0.25f));
}

float EaseOutSine(float a, float b, float t) {
    const float d = b - a;
    return a + d * SinTurn(t * 0.25f);
}

float EaseInOutSine(float a, float b, float t) {
    const float h = (b - a) * 0.5f;
    return a + h - h * CosTurn(t * 0.5f);
}

namespace {

using EaseFn = float (*)(float, float, float);

bool Ease(const EaseFn* table, int32_t count, int32_t kind, float a, float b, float t, float* out) {
    if (kind < 0 || kind >= count) return false;
    *out = table[kind](a, b, t);
    return true;
}

// Indexed by SineEasing and by CurveEasing.
constexpr EaseFn kSineKinds[] = {Lerp, EaseInSine, EaseOutSine, EaseInOutSine};
// Kinds 1 and 3 are swapped against kSineKinds, so a number from one enum must not go to the
// other's dispatcher.
constexpr EaseFn kCurveKinds[] = {Lerp, EaseInOutSine, EaseOutSine, EaseInSine};

} // namespace

bool TweenEase(int32_t kind, float a, float b, float t, float* out) {
    return Ease(kSineKinds, kEaseOut + 1, kind, a, b, t, out);
}

bool CurveEase(int32_t kind, float a, float b, float t, float* out) {
    return Ease(kCurveKinds, 4, kind, a, b, t, out);
}

float SineEase(int32_t kind, float a, float b, float t) {
    // The linear result is written first and stays when Ease refuses the kind.
    float out = Lerp(a, b, t);
    Ease(kSineKinds, 4, kind, a, b, t, &out);
    return out;
}

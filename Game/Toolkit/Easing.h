#pragma once
// The four easings of the screen animations: a is the start value, b the end value and t
// the fraction, not clamped; each gives a at t = 0 and b at t = 1. The users number the
// easings in two ways, each with its names and its dispatchers.
#include <cstdint>

float Lerp(float a, float b, float t);
float EaseInSine(float a, float b, float t);
float EaseOutSine(float a, float b, float t);
float EaseInOutSine(float a, float b, float t);

// The tweens' and the effects' numbering (model effects, emitters); a tween knows the
// first three.
enum SineEasing : int32_t {
    kEaseLinear = 0,
    kEaseIn = 1,
    kEaseOut = 2,
    kEaseInOut = 3,
};
// The key curves' and the model motions' numbering.
enum CurveEasing : int32_t {
    kCurveLinear = 0,
    kCurveEaseInOut = 1,
    kCurveEaseOut = 2,
    kCurveEaseIn = 3,
};

// A tween's kind (SineEasing up to kEaseOut): writes *out and returns true, or leaves *out
// unchanged and returns false for any other kind.
bool TweenEase(int32_t kind, float a, float b, float t, float* out);
// A CurveEasing; any other kind leaves *out unchanged and returns false.
bool CurveEase(int32_t kind, float a, float b, float t, float* out);
// A SineEasing; any other kind as kEaseLinear.
float SineEase(int32_t kind, float a, float b, float t);

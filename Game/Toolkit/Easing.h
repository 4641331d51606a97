#pragma once
// The four easings of the screen animations: a is the start value, b the end value and t
// the fraction, not clamped; each gives a at t = 0 and b at t = 1. The two users number
// the easings differently, so each numbering has its own dispatcher.
#include <cstdint>

float Lerp(float a, float b, float t);
float EaseInSine(float a, float b, float t);
float EaseOutSine(float a, float b, float t);
float EaseInOutSine(float a, float b, float t);

// Tween kinds: 0 Lerp, 1 EaseInSine, 2 EaseOutSine. Writes *out and returns true, or
// leaves *out unchanged and returns false for any other kind.
bool TweenEase(int32_t kind, float a, float b, float t, float* out);
// KeyCurve and model-motion kinds: 0 Lerp, 1 EaseInOutSine, 2 EaseOutSine, 3 EaseInSine;
// any other kind leaves *out unchanged and returns false.
bool CurveEase(int32_t kind, float a, float b, float t, float* out);
// Effect kinds: 0 Lerp, 1 EaseInSine, 2 EaseOutSine, 3 EaseInOutSine; any other kind as 0.
float SineEase(int32_t kind, float a, float b, float t);

#pragma once
// Uniform Catmull-Rom curves through arrays of control values (one, two or three
// components) evaluated at a fractional index, and their length measured by stepping.
// The end segments repeat the end values as their outer neighbours, so the curve passes
// through every control value at integer t and stays straight on straight data.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

// t is clamped to 0 .. n - 1. With no control values (n < 1) the result is 0.
float SplineEval1(const float* values, int32_t n, float t);
void SplineEval2(SVec2* out, const SVec2* points, int32_t n, float t);
// Writes x, y and z of out; w is left as it was.
void SplineEval3(SVec4* out, const SVec4* points, int32_t n, float t);

// The length from t0 to t1 (either order) summed over steps of 1 / stepsPerUnit: the
// absolute differences for one component, the distances for two and three. The rest of
// the interval shorter than one step is not measured; no positive step measures 0.
float SplineLength1(const float* values, int32_t n, float t0, float t1, float stepsPerUnit);
float SplineLength2(const SVec2* points, int32_t n, float t0, float t1, float stepsPerUnit);
float SplineLength3(const SVec4* points, int32_t n, float t0, float t1, float stepsPerUnit);

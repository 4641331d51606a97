#pragma once
// Quadratic and cubic Bezier curves on SVec4 control points: x, y and z are evaluated,
// the fourth component of the output is left as it was. t is not clamped, so values
// outside 0..1 extrapolate the polynomial.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct BezierCurve {
    int32_t kind; // 0 quadratic (three points), 1 cubic (four)
    SVec4 points[4];

    // The fourth point is left as it was.
    void SetQuadratic(const SVec4* p0, const SVec4* p1, const SVec4* p2);
    void SetCubic(const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3);
};

SVec4* BezierQuadratic(SVec4* out, const SVec4* p0, const SVec4* p1, const SVec4* p2, float t);
SVec4* EvalQuadraticBezier(const SVec4* p0, const SVec4* p1, const SVec4* p2, float t, SVec4* out);
SVec4* BezierCubic(SVec4* out, const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3,
                   float t);
SVec4* EvalCubicBezier(const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3, float t,
                       SVec4* out);
// Direction of the curve at t in the x-y plane, in turns (-0.5 .. 0.5).
float BezierCubicTangentAngle(const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3,
                              float t);

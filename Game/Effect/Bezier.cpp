/*
 * Evaluates curves as weighted sums of three or four control points, with s = 1 - t as the
 * counterpart of t. The formulas stand in BezierQuadratic and BezierCubic; the two Eval functions
 * pass their arguments on in another order, and the tangent angle feeds point differences to the
 * quadratic formula. BezierCurve holds copies of the points and a kind that tells how many of them
 * count.
 */
#include "Game/Effect/Bezier.h"

#include "Vrek/Graphic/SMathTurn.h"

void BezierCurve::SetQuadratic(const SVec4* p0, const SVec4* p1, const SVec4* p2) {
    kind = 0;
    points[0] = *p0;
    points[1] = *p1;
    points[2] = *p2;
}

void BezierCurve::SetCubic(const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3) {
    kind = 1;
    points[0] = *p0;
    points[1] = *p1;
    points[2] = *p2;
    points[3] = *p3;
}

SVec4* BezierQuadratic(SVec4* out, const SVec4* p0, const SVec4* p1, const SVec4* p2, float t) {
    const float s = 1.0f - t;
    // The weights add up to 1: t = 0.5 gives 0.25, 0.5 and 0.25, while t = 0 leaves p0 alone and t
    // = 1 leaves p2.
    const float k0 = s * s, k1 = 2.0f * t * s, k2 = t * t;
    // Each component is read only for its own result, so out may be one of the points.
    out->x = k0 * p0->x + k1 * p1->x + k2 * p2->x;
    out->y = k0 * p0->y + k1 * p1->y + k2 * p2->y;
    out->z = k0 * p0->z + k1 * p1->z + k2 * p2->z;
    return out;
}

SVec4* EvalQuadraticBezier(const SVec4* p0, const SVec4* p1, const SVec4* p2, float t, SVec4* out) {
    return BezierQuadratic(out, p0, p1, p2, t);
}

SVec4* BezierCubic(SVec4* out, const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3,
                   float t) {
    const float s = 1.0f - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    const float k0 = s * s * s, k1 = 3.0f * t * s * s, k2 = 3.0f * t * t * s, k3 = t * t * t;
    out->x = k0 * p0->x + k1 * p1->x + k2 * p2->x + k3 * p3->x;
    out->y = k0 * p0->y + k1 * p1->y + k2 * p2->y + k3 * p3->y;
    out->z = k0 * p0->z + k1 * p1->z + k2 * p2->z + k3 * p3->z;
    return out;
}

SVec4* EvalCubicBezier(const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3, float t,
                       SVec4* out) {
    return BezierCubic(out, p0, p1, p2, p3, t);
}

float BezierCubicTangentAngle(const SVec4* p0, const SVec4* p1, const SVec4* p2, const SVec4* p3,
                              float t) {
    // The derivative over 3 is the quadratic of the control-point differences.
    const SVec4 d0(p1->x - p0->x, p1->y - p0->y, 0.0f, 0.0f);
    const SVec4 d1(p2->x - p1->x, p2->y - p1->y, 0.0f, 0.0f);
    const SVec4 d2(p3->x - p2->x, p3->y - p2->y, 0.0f, 0.0f);
    SVec4 q(0.0f, 0.0f, 0.0f, 0.0f);
    BezierQuadratic(&q, &d0, &d1, &d2, t);
    // Leaving out the positive factor 3 shortens the vector without turning it.
    return AngleTurns(q.y, q.x);
}

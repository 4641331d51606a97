/*
 * Checks quadratic and cubic Bezier evaluation against hand-worked points, the cubic's tangent
 * angle, and a curve record refilled with a different kind.
 */
#include "Game/Effect/Bezier.h"

#include <gtest/gtest.h>

namespace {

const SVec4 kP0(1.0f, 2.0f, 3.0f, 0.0f), kP1(4.0f, -2.0f, 0.5f, 0.0f), kP2(-3.0f, 5.0f, 2.0f, 0.0f),
    kP3(7.0f, 8.0f, -9.0f, 0.0f);

// Leaves w out, so a test that cares about it must check it separately.
void ExpectXyz(const SVec4& got, const SVec4& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

TEST(BezierTest, EndsAndTheFourthComponent) {
    // All four evaluations write here, so the final check on 42 shows that none of them touches w.
    SVec4 out(0.0f, 0.0f, 0.0f, 42.0f);
    EXPECT_EQ(BezierQuadratic(&out, &kP0, &kP1, &kP2, 0.0f), &out);
    ExpectXyz(out, kP0);
    ExpectXyz(*EvalQuadraticBezier(&kP0, &kP1, &kP2, 1.0f, &out), kP2);
    ExpectXyz(*BezierCubic(&out, &kP0, &kP1, &kP2, &kP3, 0.0f), kP0);
    EXPECT_EQ(EvalCubicBezier(&kP0, &kP1, &kP2, &kP3, 1.0f, &out), &out);
    ExpectXyz(out, kP3);
    EXPECT_EQ(out.w, 42.0f);
}

TEST(BezierTest, StraightCubicAndTangents) {
    // Evenly spaced points make the cubic linear, x = 3t: 1.5 at t 0.5.
    const SVec4 a(0.0f, 0.0f, 0.0f), b(1.0f, 0.0f, 0.0f), c(2.0f, 0.0f, 0.0f), d(3.0f, 0.0f, 0.0f);
    SVec4 out(0.0f, 0.0f, 0.0f, 0.0f);
    BezierCubic(&out, &a, &b, &c, &d, 0.5f);
    ExpectXyz(out, SVec4(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(BezierCubicTangentAngle(&a, &b, &c, &d, 0.5f), 0.0f);
    // Down the y axis, and a quadratic's midpoint off the chord.
    const SVec4 e(0.0f, -1.0f, 0.0f), f(0.0f, -2.0f, 0.0f), g(0.0f, -3.0f, 0.0f);
    // Angles are in turns, so straight toward negative y is -0.25.
    EXPECT_FLOAT_EQ(BezierCubicTangentAngle(&a, &e, &f, &g, 0.3f), -0.25f);
    const SVec4 top(1.0f, 2.0f, 4.0f);
    BezierQuadratic(&out, &a, &top, &c, 0.5f);
    // The weights at 0.5 are 1/4, 1/2, 1/4: x is 0 + 0.5 + 0.5 = 1.
    ExpectXyz(out, SVec4(1.0f, 1.0f, 2.0f));
    // Outside 0..1 the polynomial extrapolates.
    BezierCubic(&out, &a, &b, &c, &d, 2.0f);
    EXPECT_FLOAT_EQ(out.x, 6.0f);
}

TEST(BezierTest, CurveRecord) {
    BezierCurve curve;
    curve.SetCubic(&kP0, &kP1, &kP2, &kP3);
    EXPECT_EQ(curve.kind, 1);
    // Reversed points make slots 0 and 2 differ from what the cubic stored there.
    curve.SetQuadratic(&kP3, &kP2, &kP1);
    EXPECT_EQ(curve.kind, 0);
    ExpectXyz(curve.points[0], kP3);
    ExpectXyz(curve.points[2], kP1);
    ExpectXyz(curve.points[3], kP3); // left from the cubic
}

} // namespace

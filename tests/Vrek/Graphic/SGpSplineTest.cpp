// Catmull-Rom evaluation and stepped length over known curves.
#include "Vrek/Graphic/SGpSpline.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SGpSpline, EvaluationKnownAnswers) {
    const float one[] = {7.0f};
    for (float t : {-1.0f, 0.0f, 0.5f, 3.0f})
        EXPECT_EQ(SplineEval1(one, 1, t), 7.0f) << t;

    const float line[] = {0, 1, 2, 3, 4};
    EXPECT_FLOAT_EQ(SplineEval1(line, 5, 2.5f), 2.5f); // a straight line stays straight
    EXPECT_FLOAT_EQ(SplineEval1(line, 5, 1.25f), 1.25f);
    // The end segments ease in and out: (0, 0, 1, 2) at u = 0.5 is 9/16 - 2/16.
    EXPECT_FLOAT_EQ(SplineEval1(line, 5, 0.5f), 0.4375f);
    EXPECT_FLOAT_EQ(SplineEval1(line, 5, 3.5f), 4.0f - 0.4375f);
    EXPECT_EQ(SplineEval1(line, 5, 4.0f), 4.0f);
    EXPECT_EQ(SplineEval1(line, 5, 10.0f), 4.0f);
    EXPECT_EQ(SplineEval1(line, 5, -2.0f), 0.0f);
    EXPECT_EQ(SplineEval1(line, 5, std::nanf("")), 0.0f);

    // Through every control value at integer t.
    const float bumpy[] = {0, 3, 1, 7, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SplineEval1(bumpy, 5, float(i)), bumpy[i]) << i;
    // Half way between: weights (-1/16, 9/16, 9/16, -1/16).
    const float peak[] = {0, 0, 1, 0, 0};
    EXPECT_FLOAT_EQ(SplineEval1(peak, 5, 1.5f), 0.5625f);
    EXPECT_FLOAT_EQ(SplineEval1(peak, 5, 2.5f), 0.5625f);
    // The last segment repeats the end value as its outer neighbour.
    const float rise[] = {0, 0, 1};
    EXPECT_FLOAT_EQ(SplineEval1(rise, 3, 1.5f), 0.5f);
    EXPECT_EQ(SplineEval1(line, 0, 1.0f), 0.0f);
}

TEST(SGpSpline, TwoAndThreeComponents) {
    const SVec2 pts[] = {{0, 0}, {1, 2}, {2, 4}, {3, 6}};
    SVec2 p;
    SplineEval2(&p, pts, 4, 1.25f);
    EXPECT_FLOAT_EQ(p.x, 1.25f);
    EXPECT_FLOAT_EQ(p.y, 2.5f);
    const SVec4 q[] = {{0, 0, 0, 9}, {1, -1, 2, 9}, {2, -2, 4, 9}, {3, -3, 6, 9}};
    SVec4 out(5, 5, 5, 42);
    SplineEval3(&out, q, 4, 1.5f);
    EXPECT_FLOAT_EQ(out.x, 1.5f);
    EXPECT_FLOAT_EQ(out.y, -1.5f);
    EXPECT_FLOAT_EQ(out.z, 3.0f);
    EXPECT_EQ(out.w, 42.0f); // w is not written
    SplineEval3(&out, q, 4, 3.0f);
    EXPECT_EQ(out.z, 6.0f);
}

TEST(SGpSpline, LengthBySteps) {
    const SVec2 pts[] = {{0, 0}, {3, 4}, {6, 8}};
    EXPECT_NEAR(SplineLength2(pts, 3, 0.0f, 2.0f, 10.0f), 10.0f, 1e-4);
    EXPECT_EQ(SplineLength2(pts, 3, 1.0f, 1.0f, 10.0f), 0.0f);
    EXPECT_EQ(SplineLength2(pts, 3, 2.0f, 0.0f, 10.0f), SplineLength2(pts, 3, 0.0f, 2.0f, 10.0f));
    // Up and down again both count.
    const float hill[] = {0, 2, 0};
    EXPECT_NEAR(SplineLength1(hill, 3, 0.0f, 2.0f, 100.0f), 4.0f, 1e-3);
    // The rest shorter than a step is not measured: 0.95 in steps of 0.5 is one step.
    const float line[] = {0, 1, 2, 3};
    EXPECT_FLOAT_EQ(SplineLength1(line, 4, 1.0f, 1.95f, 2.0f), 0.5f);
    const SVec4 q[] = {{0, 0, 0, 0}, {2, 3, 6, 0}};
    EXPECT_NEAR(SplineLength3(q, 2, 0.0f, 1.0f, 8.0f), 7.0f, 1e-4);
    // No positive step measures nothing.
    EXPECT_EQ(SplineLength1(line, 4, 0.0f, 2.0f, 0.0f), 0.0f);
    EXPECT_EQ(SplineLength1(line, 4, 0.0f, 2.0f, -1.0f), 0.0f);
    EXPECT_EQ(SplineLength1(line, 4, 0.0f, std::nanf(""), 4.0f), 0.0f);
}

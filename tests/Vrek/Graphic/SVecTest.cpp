/*
 * Checks the two-, three- and four-component vectors: construction, comparison, transformation by
 * a matrix, and the normalise, dot and cross operations. Much of it turns on the fourth component,
 * which some operations write and others must leave alone, so tests plant odd values in w to
 * expose a stray read or write. Several calls pass the same vector as input and output to show
 * that the inputs are read before they are overwritten.
 */
#include "Vrek/Graphic/SVec.h"

#include "Vrek/Graphic/SMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SVec, ConstructAndSet) {
    SVec4 c(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(c.w, 1.0f);
    EXPECT_EQ(SVec4::SVec4W1(1, 2, 3), SVec4(1, 2, 3, 1));
    // The 100 is a marker: w must stay 7, not become 107.
    c.Set(4, 5, 6, 7).AddXYZ(SVec4(1, 1, 1, 100));
    EXPECT_EQ(c, SVec4(5, 6, 7, 7));
    *c.VecElementPtr(2) = -1;
    EXPECT_EQ(c.z, -1);

    SVec2 p(1, 2);
    p.Set(3, 4);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);

    SVec3 v(1, -2, 3);
    v.MulScalar(2).MulScalar(0.5f).MulScalar(-3);
    EXPECT_EQ(v.x, -3);
    EXPECT_EQ(v.y, 6);
    EXPECT_EQ(v.z, -9);

    float dst[4] = {};
    Vec4Copy(dst, c.Data());
    EXPECT_EQ(SVec4(dst[0], dst[1], dst[2], dst[3]), c);
}

TEST(SVec, InequalityCountsNaNAsDifferent) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SVec4 a(1, 2, 3, 4);
    EXPECT_FALSE(a != SVec4(1, 2, 3, 4));
    EXPECT_TRUE(a != SVec4(1, 2, 3, 4.5f));
    EXPECT_TRUE(a != SVec4(0, 2, 3, 4));
    SVec4 n(1, nan, 3, 4);
    // NaN is unequal even to itself, so a vector holding one differs from itself.
    EXPECT_TRUE(n != n);
}

TEST(SVec, TransformPointWritesAllFour) {
    SMatrix m = SMatrix::FromPreset(1);
    m.SetTranslation(10, 20, 30);
    SVec4 p(1, 2, 3, 99);
    p.TransformPoint(m);
    // The incoming w of 99 is ignored and taken as 1; otherwise the translation would be
    // multiplied by 99.
    EXPECT_EQ(p, SVec4(11, 22, 33, 1));

    // A fourth column other than (0, 0, 0, 1) gives a w other than 1.
    m.m[0][3] = 0.5f;
    m.m[3][3] = 2;
    SVec4 q(2, 0, 0, 1), out;
    VecTransformPoint(&out, &q, &m);
    // x is 2 + 10 = 12 and w is 2 * 0.5 + 2 = 3.
    EXPECT_EQ(out, SVec4(12, 20, 30, 3));
    TransformPointOut(&q, &q, &m);
    EXPECT_EQ(q, out);

    // The projective form divides by that w.
    SVec3 c(2, 0, 0);
    Vec3TransformCoord(&c, &c, &m);
    EXPECT_FLOAT_EQ(c.x, 4);
    EXPECT_FLOAT_EQ(c.y, 20.0f / 3);
    EXPECT_FLOAT_EQ(c.z, 10);
}

TEST(SVec, NormalizeDotCross) {
    SVec3 v(3, 0, -4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_FLOAT_EQ(v.z, -0.8f);

    SVec3 zero(0, 0, 0), out(9, 9, 9);
    // A zero vector has no direction; the result is zero, not the NaN that 0 / 0 would give, and
    // the old 9s are overwritten.
    Vec3Normalize(&out, &zero);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, 0);

    float light[4] = {0, 2, 0, 7};
    Vec3NormalizeF(light, light);
    EXPECT_EQ(light[1], 1);
    EXPECT_EQ(light[3], 7);

    const SVec4 a(1, 2, 3, 100), b(-4, 5, 0.5f, 100);
    // The w values would add 10000 if they were included.
    EXPECT_EQ(VecDot3(a, b), -4 + 10 + 1.5f);

    SVec4 x(1, 0, 0, 5), y(0, 1, 0, 6);
    SVec4 z = x;
    VecCross3(&z, &z, &y); // out may be an input
    EXPECT_EQ(z, SVec4(0, 0, 1, 5));
    SVec4 c;
    c.w = 8;
    VecCross3(&c, &a, &b);
    // The product is (-14, -12.5, 13), and the 8 set beforehand shows that w is not written.
    EXPECT_EQ(c, SVec4(2 * 0.5f - 3 * 5, 3 * -4 - 1 * 0.5f, 1 * 5 - 2 * -4, 8));

    SVec3 p(0, 1, 0), q(0, 0, 1), r;
    VecCross3(&r, &p, &q);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(VecDot3(r, p), 0);
}

/*
 * Checks quaternions through what their matrices do to points, then the vector helpers for
 * blending, angles and random directions. Angles are in turns, so 0.25 is a quarter turn, and
 * quaternions keep their real part in w. Vectors are compared within 1e-5 because the rotations
 * round.
 */
#include "Game/Effect/QuatMatrix.h"
#include "Game/Effect/VectorHelpers.h"
#include "Vrek/Kernel/SRand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const SVec3& got, float x, float y, float z) {
    EXPECT_NEAR(got.x, x, 1e-5f);
    EXPECT_NEAR(got.y, y, 1e-5f);
    EXPECT_NEAR(got.z, z, 1e-5f);
}

TEST(QuatMatrix, AQuarterTurnAboutZTakesXToY) {
    SVec4 q;
    // The quaternion holds the half angle: an eighth of a turn, whose sine and cosine are both
    // 0.7071.
    QuatFromAxisAngle(&q, 0, 0, 1, 0.25f);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
    EXPECT_FLOAT_EQ(q.z, 0.70710677f);
    EXPECT_FLOAT_EQ(q.w, 0.70710677f);
    SMatrix m = SMatrix::FromPreset(1);
    m.SetTranslation(5, 6, 7);
    // With 0 as the last argument the translation set above is dropped, so x lands on (0, 1, 0)
    // and not on (5, 7, 7).
    QuatToRotationMatrix(&m, &q, 0);
    SVec3 out;
    const SVec3 x(1, 0, 0);
    TransformPoint3(&out, &m, &x);
    ExpectNear(out, 0, 1, 0);
    // Keeping the translation leaves row 3 as it was.
    m.SetTranslation(5, 6, 7);
    QuatToRotationMatrix(&m, &q, 1);
    TransformPoint3(&out, &m, &x);
    ExpectNear(out, 5, 7, 7);
}

TEST(QuatMatrix, ProductsComposeTurns) {
    const SVec4 i(1, 0, 0, 0), j(0, 1, 0, 0);
    SVec4 k;
    // The order counts: i times j is k, while j times i would be -k.
    QuatMultiply(&k, &i, &j);
    EXPECT_EQ(k, SVec4(0, 0, 1, 0));
    SVec4 q;
    QuatFromAxisAngle(&q, 0, 0, 1, 0.25f);
    QuatMultiply(&q, &q, &q); // in place: two quarter turns are a half turn
    EXPECT_NEAR(q.z, 1.0f, 1e-6f);
    EXPECT_NEAR(q.w, 0.0f, 1e-6f);
    // Rotating the identity by a quarter turn about z, q left alone.
    const SVec4 identity(0, 0, 0, 1);
    const SVec3 axis(0, 0, 1);
    SMatrix m;
    QuatRotateToMatrix(&m, &identity, &axis, 0.25f, 0);
    SVec3 out;
    const SVec2 x(1, 0);
    TransformPoint2(&out, &m, &x);
    ExpectNear(out, 0, 1, 0);
    EXPECT_EQ(identity, SVec4(0, 0, 0, 1));
}

TEST(QuatMatrix, ScaleThenRotateThenTranslate) {
    SVec4 q;
    QuatFromAxisAngle(&q, 0, 0, 1, 0.25f);
    // The unequal scales expose the order: x becomes (2, 0), turns to (0, 2) and moves to (10,
    // 22). Turning first would scale it by 3 and end at y = 23.
    const SVec4 scale(2, 3, 1, 0), t(10, 20, 0.5f, 0);
    SMatrix m;
    QuatScaleToMatrix(&m, &scale, &q, &t);
    SVec3 out;
    const SVec2 x(1, 0), y(0, 1);
    TransformPoint2(&out, &m, &x);
    ExpectNear(out, 10, 22, 0.5f);
    TransformPoint2(&out, &m, &y);
    ExpectNear(out, 7, 20, 0.5f);
    QuatTranslateToMatrix(&m, &q, &t);
    TransformPoint2(&out, &m, &x);
    ExpectNear(out, 10, 21, 0.5f);
}

TEST(VectorHelpers, BlendsAnglesAndRandomDirections) {
    const SVec3 x(1, 0, 0), y(0, 1, 0);
    SVec3 out;
    // The vectors are a quarter turn apart, passed as the last argument; halfway is 45 degrees,
    // hence 0.7071 twice.
    SlerpVec3(&out, &x, &y, 0.5f, 0.25f);
    ExpectNear(out, 0.70710677f, 0.70710677f, 0);
    // Parallel vectors have no sine to divide by: the blend stays on the line.
    SlerpVec3(&out, &x, &x, 0.3f, 0.0f);
    ExpectNear(out, 1, 0, 0);
    EXPECT_NEAR(AngleBetween(&x, &y), 0.25f, 1e-6f);
    // The dot product comes out just above 1, outside the arc cosine's domain, and the angle must
    // still be exactly 0.
    const SVec3 longX(1.0000001f, 0, 0);
    EXPECT_EQ(AngleBetween(&x, &longX), 0.0f);
    Srand(3);
    RandomUnitVector(&out);
    EXPECT_NEAR(out.x * out.x + out.y * out.y + out.z * out.z, 1.0f, 1e-5f);
    // Replays the seed and skips three numbers, so the fourth shows how many the direction used
    // up.
    Srand(3);
    for (int32_t i = 0; i < 3; ++i)
        Rand();
    const int32_t next = Rand();
    Srand(3);
    RandomUnitVector(&out);
    EXPECT_EQ(Rand(), next); // three draws
}

} // namespace

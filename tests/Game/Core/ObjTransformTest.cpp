#include "Game/Core/ObjTransform.h"
#include "Game/Core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kEps = 1e-4f;

void ExpectVec(const SVec4& v, float x, float y, float z, float w) {
    EXPECT_NEAR(v.x, x, kEps);
    EXPECT_NEAR(v.y, y, kEps);
    EXPECT_NEAR(v.z, z, kEps);
    EXPECT_NEAR(v.w, w, kEps);
}

void ExpectRow(const SMatrix& m, int r, float a, float b, float c, float d) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(m.m[r][0], a, kEps);
    EXPECT_NEAR(m.m[r][1], b, kEps);
    EXPECT_NEAR(m.m[r][2], c, kEps);
    EXPECT_NEAR(m.m[r][3], d, kEps);
}

TEST(ObjTransformTest, NewTransformIsTheDefaultCameraAtZ1000FacingMinusZ) {
    ObjTransform t;
    ExpectVec(*t.PositionRef(), 0, 0, 1000, 1);
    SVec4 f, r, u;
    t.GetFrontRightUp(&f, &r, &u);
    ExpectVec(f, 0, 0, -1, 0);
    ExpectVec(r, -1, 0, 0, 0);
    ExpectVec(u, 0, 1, 0, 0);

    // cot(atan(320 / 512)) = 1.6; aspect 0.75.
    const SMatrix& p = t.Projection();
    const float q = -100000.0f / 99999.0f;
    ExpectRow(p, 0, 1.6f / 0.75f, 0, 0, 0);
    ExpectRow(p, 1, 0, 1.6f, 0, 0);
    ExpectRow(p, 2, 0, 0, q, -1);
    ExpectRow(p, 3, 0, 0, q, 0);
}

TEST(ObjTransformTest, QuaternionOfEachSingleAngleIsItsHalfAngleAxis) {
    struct Case {
        float yaw, pitch, roll;
        SVec4 want;
    };
    const float s = std::sin(0.3f), c = std::cos(0.3f);
    const Case cases[] = {
        {0.6f, 0, 0, {0, s, 0, c}},
        {0, 0.6f, 0, {s, 0, 0, c}},
        {0, 0, 0.6f, {0, 0, s, c}},
        {0, 0, 0, {0, 0, 0, 1}},
    };
    for (const Case& k : cases) {
        SVec4 q;
        QuatFromEuler(&q, k.yaw, k.pitch, k.roll);
        ExpectVec(q, k.want.x, k.want.y, k.want.z, k.want.w);
    }
}

TEST(ObjTransformTest, QuaternionMatrixOfEulerAnglesRollsThenPitchesThenYaws) {
    // Row vectors: roll about z first, then pitch about x, then yaw about y. The engine's
    // pre-rotations take turns and build the same product.
    const float yaw = 0.7f, pitch = -0.4f, roll = 1.1f;
    SVec4 q;
    QuatFromEuler(&q, yaw, pitch, roll);
    SMatrix fromQuat;
    QuatToMatrix(&fromQuat, &q);
    SMatrix want = MatrixPreset(1);
    want.PreRotateZXY(pitch / (2 * kPi), yaw / (2 * kPi), roll / (2 * kPi));
    for (int r = 0; r < 4; ++r)
        ExpectRow(fromQuat, r, want.m[r][0], want.m[r][1], want.m[r][2], want.m[r][3]);
}

TEST(ObjTransformTest, SettersWriteThePositionRowAndRotationsKeepIt) {
    ObjTransform t;
    t.SetPosition(1, 2, 3);
    ExpectVec(*t.PositionRef(), 1, 2, 3, 1);
    t.SetPositionV(SVec4(4, 5, 6, 9));
    ExpectVec(*t.PositionRef(), 4, 5, 6, 1);

    // Zero angles: the identity rotation, position kept.
    t.SetRotationEuler(SVec4(0, 0, 0, 0));
    ExpectRow(t.Transform(), 0, 1, 0, 0, 0);
    ExpectRow(t.Transform(), 1, 0, 1, 0, 0);
    ExpectRow(t.Transform(), 2, 0, 0, 1, 0);
    ExpectRow(t.Transform(), 3, 4, 5, 6, 1);

    // A quarter turn of yaw: right becomes (0, 0, -1), front (1, 0, 0).
    const float h = std::sqrt(0.5f);
    t.SetRotation(SVec4(0, h, 0, h));
    ExpectRow(t.Transform(), 0, 0, 0, -1, 0);
    ExpectRow(t.Transform(), 1, 0, 1, 0, 0);
    ExpectRow(t.Transform(), 2, 1, 0, 0, 0);
    ExpectRow(t.Transform(), 3, 4, 5, 6, 1);

    // Writing through the position reference moves the object.
    t.PositionRef()->x = -7;
    EXPECT_EQ(t.Transform().m[3][0], -7);
}

TEST(ObjTransformTest, ScaleWritesOnlyTheDiagonalSoAfterARotationItIsNoLongerOrthogonal) {
    ObjTransform t;
    t.SetScale(SVec4(2, 3, 4, 0));
    // The default camera is turned half a turn: only the diagonal changes.
    ExpectRow(t.Transform(), 0, 2, 0, 0, 0);
    ExpectRow(t.Transform(), 1, 0, 3, 0, 0);
    ExpectRow(t.Transform(), 2, 0, 0, 4, 0);
    ExpectRow(t.Transform(), 3, 0, 0, 1000, 1);

    const float h = std::sqrt(0.5f);
    t.SetRotation(SVec4(0, h, 0, h));
    t.SetScale(SVec4(1, 1, 1, 0));
    SVec4 r0, r1, r2;
    t.GetAxes(&r0, &r1, &r2);
    ExpectVec(r0, 1, 0, -1, 0);
    ExpectVec(r2, 1, 0, 1, 0);
    EXPECT_NEAR(VecDot3(r0, r0), 2.0f, kEps); // no longer a unit axis
}

TEST(ObjTransformTest, MovesAlongOwnAxesOrWorldAxes) {
    // On the default camera the object's right is world -x and its front world -z.
    struct Case {
        bool local;
        SVec4 d;
        float x, y, z;
    };
    const Case cases[] = {
        {true, {10, 0, 0, 0}, -10, 0, 1000}, {false, {10, 0, 0, 0}, 10, 0, 1000},
        {true, {0, 5, 0, 0}, 0, 5, 1000},    {true, {0, 0, 100, 0}, 0, 0, 900},
        {false, {0, 0, 100, 0}, 0, 0, 1100}, {true, {1, 2, 3, 0}, -1, 2, 997},
    };
    for (const Case& k : cases) {
        ObjTransform t;
        if (k.local)
            t.MoveLocal(k.d);
        else
            t.Translate(k.d);
        ExpectVec(*t.PositionRef(), k.x, k.y, k.z, 1);
    }
}

TEST(ObjTransformTest, RotateTurnsAboutTheObjectsOwnAxesAndRotateMoveThenMoves) {
    ObjTransform t;
    // Another half turn of yaw undoes the default's: axes back to the world's.
    t.Rotate(SVec4(0, kPi, 0, 0));
    ExpectRow(t.Transform(), 0, 1, 0, 0, 0);
    ExpectRow(t.Transform(), 2, 0, 0, 1, 0);
    ExpectRow(t.Transform(), 3, 0, 0, 1000, 1);

    // A quarter pitch pre-multiplied: the object's up becomes its old front.
    ObjTransform p;
    MatrixLoadIdentity(&p.Transform());
    p.Rotate(SVec4(kPi / 2, 0, 0, 0));
    ExpectRow(p.Transform(), 1, 0, 0, 1, 0);
    ExpectRow(p.Transform(), 2, 0, -1, 0, 0);

    // RotateMove: the move follows the new axes.
    ObjTransform m;
    MatrixLoadIdentity(&m.Transform());
    m.RotateMove(SVec4(0, 0, 10, 0), SVec4(0, kPi / 2, 0, 0));
    ExpectVec(*m.PositionRef(), 10, 0, 0, 1);
}

} // namespace

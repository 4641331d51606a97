#include "Vrek/Graphic/SMatrix.h"

#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Vrek/Graphic/MatrixExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

SMatrix Identity() {
    return SMatrix::FromPreset(1);
}

// A matrix with every element distinct, so a misplaced element shows.
SMatrix Distinct() {
    return SMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

// An invertible affine transform with rotation, uneven scale and translation.
SMatrix Affine() {
    SMatrix m = Identity();
    m.SetTranslation(3, -4, 5);
    m.PreRotateXYZ(0.1f, -0.2f, 0.35f);
    m.PreScale(2, 0.5f, 1.5f);
    return m;
}

// Exact equality of every element (a signed zero equals its opposite).
void ExpectSame(const SMatrix& a, const SMatrix& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(a.m[r][c], b.m[r][c]) << "element [" << r << "][" << c << "]";
}

SVec4 Point(const SMatrix& m, float x, float y, float z) {
    SVec4 p(x, y, z);
    return p.TransformPoint(m);
}

} // namespace

TEST(SMatrix, PresetTableMatchesItsRotations) {
    ExpectSame(MatrixPreset(0), SMatrix(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    ExpectSame(MatrixPreset(1), SMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    ExpectSame(MatrixPreset(7), MatrixPreset(1));

    struct Row {
        int preset;
        void (*rotate)(SMatrix*, const SMatrix*, float);
        float turns;
    } rows[] = {
        {2, MatrixPreRotateY, 0.25f},  {3, MatrixPreRotateX, -0.25f}, {4, MatrixPreRotateX, 0.5f},
        {5, MatrixPreRotateY, -0.25f}, {6, MatrixPreRotateX, 0.25f},
    };
    const SMatrix id = Identity();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.preset);
        SMatrix r;
        row.rotate(&r, &id, row.turns);
        ExpectMatrixNear(r, MatrixPreset(row.preset), 1e-6f);
    }
    EXPECT_EQ(MatrixPreset(2).m[0][2], -1.0f);
    EXPECT_EQ(MatrixPreset(2).m[2][0], 1.0f);
}

TEST(SMatrix, LoadPresetAndIdentity) {
    SMatrix m = Distinct();
    m.LoadPreset(4);
    ExpectSame(m, MatrixPreset(4));

    float raw[16];
    MatrixLoadIdentity(raw);
    ExpectSame(SMatrix(raw), Identity());

    // An index outside the table leaves the matrix as it was.
    m = Distinct();
    m.LoadPreset(8).LoadPreset(-1).SetRotationPreset(9);
    ExpectSame(m, Distinct());
}

TEST(SMatrix, SetRotationPresetKeepsTranslation) {
    SMatrix m = Distinct();
    m.SetTranslation(5, 6, 7);
    m.m[3][3] = 9;
    m.SetRotationPreset(1);
    ExpectSame(m, SMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1));

    m.SetRotationPreset(2);
    ExpectSame(m, SMatrix(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 6, 7, 1));
}

TEST(SMatrix, TranslationAccessors) {
    SMatrix in = Distinct();
    SMatrix out = Identity();
    MatrixSetTranslation(&out, &in, -1, -2, -3);
    ExpectSame(out, SMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, -2, -3, 16));
    MatrixSetTranslation(&in, &in, 7, 8, 9);
    const float* t = in.GetTranslation();
    EXPECT_EQ(t[0], 7);
    EXPECT_EQ(t[1], 8);
    EXPECT_EQ(t[2], 9);
    EXPECT_EQ(t[3], 16);
    EXPECT_EQ(in.At(2, 1), &in.m[2][1]);
    *in.At(2, 1) = 42;
    EXPECT_EQ(in.Data()[9], 42);

    // The point (1, 2, 3) turned by the rotation rows becomes the translation.
    SMatrix r = Identity();
    r.RotateZ(0.25f).SetTranslation(100, 100, 100);
    r.SetRotatedTranslation(1, 2, 3);
    EXPECT_NEAR(r.m[3][0], -2, 1e-6f);
    EXPECT_NEAR(r.m[3][1], 1, 1e-6f);
    EXPECT_NEAR(r.m[3][2], 3, 1e-6f);
    EXPECT_EQ(r.m[3][3], 1);
}

TEST(SMatrix, MulKnownProductAndAliasing) {
    const SMatrix a = Distinct();
    const SMatrix b(2, 0, 1, 0, 0, 1, 0, 3, -1, 0, 1, 0, 0, 2, 0, 1);
    // Each entry by hand: row r of a times column c of b.
    const SMatrix expect(-1, 10, 4, 10, 3, 22, 12, 26, 7, 34, 20, 42, 11, 46, 28, 58);

    SMatrix out;
    MatrixMul(&out, &a, &b);
    ExpectSame(out, expect);

    SMatrix outA = a;
    MatrixMul(&outA, &outA, &b);
    ExpectSame(outA, expect);

    SMatrix outB = b;
    MatrixMul(&outB, &a, &outB);
    ExpectSame(outB, expect);

    // Squaring in place reads both factors before writing.
    SMatrix sq = a, sqRef;
    MatrixMul(&sqRef, &a, &a);
    MatrixMul(&sq, &sq, &sq);
    ExpectSame(sq, sqRef);

    SMatrix pre;
    MatrixPreMultiply(&pre, &b, &a); // a x b
    ExpectSame(pre, expect);

    SMatrix r1 = a, r2 = b, r3;
    const SMatrix copy = SMatrix::Product(r1, r1, b);
    ExpectSame(r1, expect);
    ExpectSame(copy, expect);
    SMatrix::Product(r2, a, r2);
    ExpectSame(r2, expect);
    SMatrix::Product(r3, a, b);
    ExpectSame(r3, expect);

    SMatrix t = a;
    t *= b;
    ExpectSame(t, expect);
    t = b;
    t.PreMultiply(a);
    ExpectSame(t, expect);
}

TEST(SMatrix, RowVectorOrder) {
    // Translate by (10, 0, 0); a scale put in front applies first, one put behind applies last.
    SMatrix move = Identity();
    move.SetTranslation(10, 0, 0);
    SMatrix scale = Identity();
    scale.m[0][0] = scale.m[1][1] = scale.m[2][2] = 2;

    SMatrix pre = move;
    pre.PreMultiply(scale);
    EXPECT_EQ(Point(pre, 1, 0, 0).x, 12);
    SMatrix post = move;
    post *= scale;
    EXPECT_EQ(Point(post, 1, 0, 0).x, 22);
    SMatrix scaled = move;
    scaled.PreScale(2, 2, 2);
    ExpectSame(scaled, pre);
}

TEST(SMatrix, AxisRotationSense) {
    // A positive angle turns X toward Y about Z, Y toward Z about X, Z toward X about Y.
    struct Row {
        SMatrix& (SMatrix::*rotate)(float);
        SVec4 from, to;
    } rows[] = {
        {&SMatrix::RotateZ, {1, 0, 0}, {0, 1, 0}},
        {&SMatrix::RotateX, {0, 1, 0}, {0, 0, 1}},
        {&SMatrix::RotateY, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Row& row : rows) {
        SMatrix m = Identity();
        (m.*row.rotate)(0.25f);
        const SVec4 p = Point(m, row.from.x, row.from.y, row.from.z);
        EXPECT_NEAR(p.x, row.to.x, 1e-6f);
        EXPECT_NEAR(p.y, row.to.y, 1e-6f);
        EXPECT_NEAR(p.z, row.to.z, 1e-6f);
        EXPECT_EQ(p.w, 1);
    }
}

TEST(SMatrix, PreRotateZAgainstAxisAngle) {
    const SMatrix id = Identity();
    SMatrix z;
    MatrixPreRotateZ(&z, &id, 0.25f);
    ExpectMatrixNear(z, SMatrix(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1e-6f);

    SMatrix axis;
    const SVec4 zAxis(0, 0, 1, 0);
    EXPECT_EQ(MatrixFromAxisAngle(&axis, &zAxis, 0.25f), &axis);
    ExpectMatrixNear(axis, SMatrix(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1e-6f);

    // The opposite sense holds about any axis: axis-angle by a equals the axis rotation by -a.
    SMatrix x, xAxisAngle;
    const SVec4 xAxis(1, 0, 0, 0);
    MatrixPreRotateX(&x, &id, -0.13f);
    MatrixFromAxisAngle(&xAxisAngle, &xAxis, 0.13f);
    ExpectMatrixNear(xAxisAngle, x, 1e-6f);

    // The axis is used as given: a doubled axis scales the off-axis terms.
    SMatrix twice;
    const SVec4 z2(0, 0, 2, 0);
    MatrixFromAxisAngle(&twice, &z2, 0.25f);
    EXPECT_NEAR(twice.m[0][1], -2, 1e-6f);
    EXPECT_NEAR(twice.m[2][2], 4 * (1 - CosTurn(0.25f)) + CosTurn(0.25f), 1e-6f);
}

TEST(SMatrix, CombinedRotationOrders) {
    const SMatrix in = Affine();
    const SMatrix id = Identity();

    SMatrix xyz, zOnly;
    MatrixPreRotateXYZ(&xyz, &in, 0, 0, 0.3f);
    MatrixPreRotateZ(&zOnly, &in, 0.3f);
    ExpectSame(xyz, zOnly);

    SMatrix rx, ry, rz;
    MatrixPreRotateX(&rx, &id, 0.1f);
    MatrixPreRotateY(&ry, &id, 0.2f);
    MatrixPreRotateZ(&rz, &id, 0.3f);

    SMatrix ref;
    MatrixMul(&ref, &rx, &ry);
    MatrixMul(&ref, &ref, &rz);
    MatrixMul(&ref, &ref, &in);
    MatrixPreRotateXYZ(&xyz, &in, 0.1f, 0.2f, 0.3f);
    ExpectMatrixNear(xyz, ref, 1e-5f);

    MatrixMul(&ref, &rz, &rx);
    MatrixMul(&ref, &ref, &ry);
    MatrixMul(&ref, &ref, &in);
    SMatrix zxy;
    MatrixPreRotateZXY(&zxy, &in, 0.1f, 0.2f, 0.3f);
    ExpectMatrixNear(zxy, ref, 1e-5f);

    // The two orders differ once two angles are non-zero.
    EXPECT_GT(std::fabs(zxy.m[0][0] - xyz.m[0][0]) + std::fabs(zxy.m[1][2] - xyz.m[1][2]), 1e-3f);

    SMatrix self = in;
    self.PreRotateXYZ(0.1f, 0.2f, 0.3f);
    ExpectSame(self, xyz);
    self = in;
    self.PreRotateZXY(0.1f, 0.2f, 0.3f);
    ExpectSame(self, zxy);
}

TEST(SMatrix, FixedPointZRotation) {
    SMatrix turns = Affine(), fixed = Affine();
    turns.RotateZ(0.25f);
    fixed.RotateZFixed(16384);
    ExpectSame(fixed, turns);

    const SMatrix in = Affine();
    SMatrix out;
    MatrixPreRotateZFixed(&out, &in, -8192); // -1/8 turn
    const float c = CosFixedTurn(-8192), s = SinFixedTurn(-8192);
    EXPECT_NEAR(s, -std::sqrt(0.5f), 1e-6f);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(out.m[0][k], c * in.m[0][k] + s * in.m[1][k]);
        EXPECT_FLOAT_EQ(out.m[1][k], -s * in.m[0][k] + c * in.m[1][k]);
        EXPECT_EQ(out.m[2][k], in.m[2][k]);
        EXPECT_EQ(out.m[3][k], in.m[3][k]);
    }
}

TEST(SMatrix, PreScaleKeepsFourthColumnAndTranslation) {
    const SMatrix in = Distinct();
    SMatrix out;
    MatrixPreScale(&out, &in, 2, 3, 0);
    ExpectSame(out, SMatrix(2, 4, 6, 4, 15, 18, 21, 8, 0, 0, 0, 12, 13, 14, 15, 16));
}

TEST(SMatrix, InverseLUAgainstReference) {
    // diag(2, 4, 8) with translation (1, 2, 3): every entry of the inverse is exact.
    const SMatrix m(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1);
    const SMatrix expect(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1);
    SMatrix lu, ref;
    MatrixInverseLU(&lu, &m);
    ExpectSame(lu, expect);
    ASSERT_EQ(MatrixInverse(&ref, &m), &ref);
    ExpectSame(ref, expect);

    // A general matrix that needs no pivoting: both inverses agree and undo the matrix.
    const SMatrix g(4, 1, 0, 2, 1, 5, 1, 0, 0, 2, 6, 1, 1, 0, 1, 3);
    MatrixInverseLU(&lu, &g);
    ASSERT_NE(MatrixInverse(&ref, &g), nullptr);
    ExpectMatrixNear(lu, ref, 1e-6f);
    SMatrix prod;
    MatrixMul(&prod, &g, &lu);
    ExpectMatrixNear(prod, Identity(), 1e-6f);

    const SMatrix a = Affine();
    MatrixInverseLU(&lu, &a);
    MatrixMul(&prod, &lu, &a);
    ExpectMatrixNear(prod, Identity(), 1e-5f);
}

TEST(SMatrix, GeneralInverseRefusesSingular) {
    SMatrix out = Distinct(); // rows in arithmetic progression: rank 2
    const SMatrix before = out;
    EXPECT_EQ(MatrixInverse(&out, &before), nullptr);
    ExpectSame(out, before);
    EXPECT_FALSE(out.InvertInPlace());
    ExpectSame(out, before);

    SMatrix a = Affine();
    const SMatrix orig = a;
    ASSERT_TRUE(a.InvertInPlace());
    SMatrix prod;
    MatrixMul(&prod, &orig, &a);
    ExpectMatrixNear(prod, Identity(), 1e-5f);
}

TEST(SMatrix, ApplyVecInColumnForm) {
    const SMatrix m = Distinct();
    float v[4] = {1, 0, -1, 2};
    float out[4];
    MatrixApplyVec4(out, v, &m);
    EXPECT_EQ(out[0], 1 - 3 + 8);
    EXPECT_EQ(out[1], 5 - 7 + 16);
    EXPECT_EQ(out[2], 9 - 11 + 24);
    EXPECT_EQ(out[3], 13 - 15 + 32);

    MatrixApplyVec4(v, v, &m); // in place reads the vector first
    EXPECT_EQ(0, std::memcmp(v, out, sizeof(out)));

    float w[4] = {1, 0, -1, 2};
    float o3[4] = {0, 0, 0, -99};
    MatrixApplyVec3(o3, w, &m);
    EXPECT_EQ(o3[0], 6);
    EXPECT_EQ(o3[2], 22);
    EXPECT_EQ(o3[3], -99);
    MatrixApplyVec3(w, w, &m);
    EXPECT_EQ(w[1], 14);
    EXPECT_EQ(w[3], 2);
}

TEST(SMatrix, SplineBasisWeights) {
    // Catmull-Rom weights at u = 0 pick the second point, at u = 1 the third; at u = 0.5
    // they are (-1, 9, 9, -1) / 16.
    struct Row {
        float u, w0, w1, w2, w3;
    } rows[] = {{0, 0, 1, 0, 0}, {1, 0, 0, 1, 0}, {0.5f, -0.0625f, 0.5625f, 0.5625f, -0.0625f}};
    for (const Row& row : rows) {
        SVec4 w(row.u * row.u * row.u, row.u * row.u, row.u, 1);
        w.Apply(SplineBasis());
        EXPECT_FLOAT_EQ(w.x, row.w0);
        EXPECT_FLOAT_EQ(w.y, row.w1);
        EXPECT_FLOAT_EQ(w.z, row.w2);
        EXPECT_FLOAT_EQ(w.w, row.w3);
    }
}

TEST(SMatrix, ProjectionsAndLookAt) {
    // The engine screen space: 640 x 480 units visible on the plane at distance 512.
    SMatrix p;
    MatrixPerspectiveFovRH(&p, 2 * std::atan2(240.0f, 512.0f), 4.0f / 3.0f, 1, 1000);
    SVec3 corner(320, 240, -512);
    Vec3TransformCoord(&corner, &corner, &p);
    EXPECT_NEAR(corner.x, 1, 1e-5f);
    EXPECT_NEAR(corner.y, 1, 1e-5f);
    SVec3 nearPt(0, 0, -1), farPt(0, 0, -1000);
    Vec3TransformCoord(&nearPt, &nearPt, &p);
    Vec3TransformCoord(&farPt, &farPt, &p);
    EXPECT_NEAR(nearPt.z, 0, 1e-6f);
    EXPECT_NEAR(farPt.z, 1, 1e-6f);
    EXPECT_EQ(p.m[2][3], -1);
    EXPECT_EQ(p.m[3][3], 0);

    SMatrix o;
    MatrixOrthoRH(&o, 640, 480, 1, 65536);
    SVec3 oc(320, -240, -1), of(0, 0, -65536);
    Vec3TransformCoord(&oc, &oc, &o);
    Vec3TransformCoord(&of, &of, &o);
    EXPECT_FLOAT_EQ(oc.x, 1);
    EXPECT_FLOAT_EQ(oc.y, -1);
    EXPECT_NEAR(oc.z, 0, 1e-6f);
    EXPECT_NEAR(of.z, 1, 1e-6f);

    // The engine's default camera looks from (0, 0, -7) at the origin: no rotation.
    SMatrix v;
    const SVec3 eye(0, 0, -7), at(0, 0, 0), up(0, 1, 0);
    MatrixLookAtLH(&v, &eye, &at, &up);
    ExpectMatrixNear(v, SMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 7, 1), 0);

    // From +X toward the origin: the origin lies 1 ahead, +Z of the world to the right.
    const SVec3 eye2(1, 0, 0);
    MatrixLookAtLH(&v, &eye2, &at, &up);
    SVec3 o1(0, 0, 0), o2(0, 0, 1);
    Vec3TransformCoord(&o1, &o1, &v);
    Vec3TransformCoord(&o2, &o2, &v);
    EXPECT_NEAR(o1.z, 1, 1e-6f);
    EXPECT_NEAR(o2.x, 1, 1e-6f);
    EXPECT_NEAR(o2.z, 1, 1e-6f);
}

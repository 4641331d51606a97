#pragma once
// The engine's 4x4 float matrix in the Direct3D row-vector convention: a point p is
// transformed as (x, y, z, 1) x M, so A x B means first A, then B, and row 3 holds the
// translation. Operations named Pre... apply the new transform before the existing one
// (this := X x this), that is, in the object's local frame. Angles are in turns.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct SMatrix {
    float m[4][4]; // element [r][c] is float number 4 * r + c

    // Leaves all sixteen elements unset; every other constructor sets all of them.
    SMatrix() = default;
    constexpr SMatrix(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                      float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                      float m32, float m33)
        : m{{m00, m01, m02, m03},
            {m10, m11, m12, m13},
            {m20, m21, m22, m23},
            {m30, m31, m32, m33}} {}
    explicit SMatrix(const float* src16) { FromFloats(src16); }

    SMatrix& FromFloats(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                        float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                        float m32, float m33);
    SMatrix& FromFloats(const float* src16);
    // The sixteen-float setter under the name the stage code uses.
    SMatrix& Set16(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                   float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                   float m32, float m33) {
        return FromFloats(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32,
                          m33);
    }

    // Preset i (0..7) of the table below; an index outside it leaves the matrix unchanged.
    SMatrix& LoadPreset(int i);
    static SMatrix FromPreset(int i);
    // Rows 0..2 and [3][3] from preset i; the translation [3][0..2] is kept.
    SMatrix& SetRotationPreset(int i);

    SMatrix& SetTranslation(float x, float y, float z);
    float* GetTranslation() { return &m[3][0]; }
    const float* GetTranslation() const { return &m[3][0]; }
    // The translation row := x * row 0 + y * row 1 + z * row 2; the old translation is dropped.
    SMatrix& SetRotatedTranslation(float x, float y, float z);

    float* At(int row, int col) { return &m[row][col]; }
    const float* At(int row, int col) const { return &m[row][col]; }
    float* Data() { return &m[0][0]; }
    const float* Data() const { return &m[0][0]; }

    // result := a x b, and a copy of it is returned; result may be a or b.
    static SMatrix Product(SMatrix& result, const SMatrix& a, const SMatrix& b);
    // this := m x this.
    SMatrix& PreMultiply(const SMatrix& mat);
    // this := this x m.
    SMatrix& operator*=(const SMatrix& mat);

    // this := R(turns) x this.
    SMatrix& RotateX(float turns);
    SMatrix& RotateY(float turns);
    SMatrix& RotateZ(float turns);
    // this := Rx(x) x Ry(y) x Rz(z) x this.
    SMatrix& PreRotateXYZ(float x, float y, float z);
    // this := Rz(z) x Rx(x) x Ry(y) x this.
    SMatrix& PreRotateZXY(float x, float y, float z);
    // this := Rz x this for an angle in 16.16 fixed-point turns (65536 is one turn).
    SMatrix& RotateZFixed(int32_t angle);
    // this := S x this: rows 0..2 scaled, translation unchanged.
    SMatrix& PreScale(float sx, float sy, float sz);
    // this := this^-1 (general inverse); false and unchanged when singular.
    bool InvertInPlace();
};

static_assert(sizeof(SMatrix) == 64);

// Preset matrices 0..7: zero, identity, Y +0.25 turn, X -0.25 turn, X 0.5 turn,
// Y -0.25 turn, X +0.25 turn, identity (the source of MatrixLoadIdentity). An index
// outside the table gives the zero matrix.
constexpr int kMatrixPresetCount = 8;
const SMatrix& MatrixPreset(int i);

// Catmull-Rom weights: applied in column form to (u^3, u^2, u, 1).
const SMatrix& SplineBasis();

void MatrixCopy(float* dst16, const float* src16);
void MatrixLoadIdentity(float* m16);
inline void MatrixLoadIdentity(SMatrix* m) {
    MatrixLoadIdentity(m->Data());
}
// out := in (skipped when the same), then [3][0..2] := (x, y, z).
void MatrixSetTranslation(SMatrix* out, const SMatrix* in, float x, float y, float z);

// out := a x b; any of out, a and b may be the same matrix.
void MatrixMul(SMatrix* out, const SMatrix* a, const SMatrix* b);
// out := pre x in.
void MatrixPreMultiply(SMatrix* out, const SMatrix* in, const SMatrix* pre);

// out := R(turns) x in.
void MatrixPreRotateX(SMatrix* out, const SMatrix* in, float turns);
void MatrixPreRotateY(SMatrix* out, const SMatrix* in, float turns);
void MatrixPreRotateZ(SMatrix* out, const SMatrix* in, float turns);
// out := Rx(x) x Ry(y) x Rz(z) x in (pre-rotated about Z first, then Y, then X).
void MatrixPreRotateXYZ(SMatrix* out, const SMatrix* in, float x, float y, float z);
// out := Rz(z) x Rx(x) x Ry(y) x in (pre-rotated about Y first, then X, then Z).
void MatrixPreRotateZXY(SMatrix* out, const SMatrix* in, float x, float y, float z);
// out := Rz x in with c, s of angle / 65536 turns.
void MatrixPreRotateZFixed(SMatrix* out, const SMatrix* in, int32_t angle);
// out := S x in.
void MatrixPreScale(SMatrix* out, const SMatrix* in, float sx, float sy, float sz);

// Rotation about the axis as given (not normalised). It turns the opposite way from the
// axis rotations above: about (0, 0, 1) it equals the Z rotation by -turns.
SMatrix* MatrixFromAxisAngle(SMatrix* out, const SVec4* axis, float turns);

// out := m^-1 by LU decomposition without pivoting; a zero pivot gives non-finite values.
void MatrixInverseLU(SMatrix* out, const SMatrix* m);
// out := m^-1 by cofactors; returns out, or null (out unchanged) when m is singular.
SMatrix* MatrixInverse(SMatrix* out, const SMatrix* m);

// out[i] = sum over j of m[i][j] * vec[j] for i = 0..3; out may be vec.
void MatrixApplyVec4(float* out, const float* vec, const SMatrix* m);
// The same for i = 0..2 (vec still has four components); out[3] untouched.
void MatrixApplyVec3(float* out, const float* vec, const SMatrix* m);

// Right-handed perspective projection: vertical field of view in radians, aspect
// width / height, near and far distances.
SMatrix* MatrixPerspectiveFovRH(SMatrix* out, float fovy, float aspect, float zn, float zf);
// Right-handed orthographic projection of w x h units.
SMatrix* MatrixOrthoRH(SMatrix* out, float w, float h, float zn, float zf);
// Right-handed view matrix looking from eye at the target: its z axis points from the
// target to the eye; every axis is normalised (a zero-length one stays zero).
SMatrix* MatrixLookAtRH(SMatrix* out, const SVec3* eye, const SVec3* at, const SVec3* up);
// Left-handed view matrix looking from eye at the target with the given up direction.
SMatrix* MatrixLookAtLH(SMatrix* out, const SVec3* eye, const SVec3* at, const SVec3* up);

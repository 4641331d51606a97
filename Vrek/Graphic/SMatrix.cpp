/*
 * Builds, combines and inverts 4x4 matrices and makes projection and view matrices from them. The
 * member functions are mostly thin wrappers that pass this as both input and output to the free
 * functions, which therefore have to cope with aliasing. Products go through Multiply, which works
 * in a temporary, and axis rotations go through PreRotatePlane, which changes two rows in place.
 * Rotations and scales act on rows 0 to 2 and leave the translation row alone, so an object turns
 * about its own origin.
 */
#include "Vrek/Graphic/SMatrix.h"

#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>
#include <cstring>

namespace {

// Quarter and half turns are spelled out with exact zeros and ones, where CosTurn(0.25) would
// leave a tiny rounding residue instead of 0.
constexpr SMatrix kPresets[kMatrixPresetCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1},
    {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
};

// Row i gives the weight of control point i. At u = 0.5 the rows yield -0.0625, 0.5625, 0.5625 and
// -0.0625, which add up to 1.
constexpr SMatrix kSplineBasis = {-0.5f, 1.0f, -0.5f, 0.0f, 1.5f, -2.5f, 0.0f, 1.0f,
                                  -1.5f, 2.0f, 0.5f,  0.0f, 0.5f, -0.5f, 0.0f, 0.0f};

bool ValidPreset(int i) {
    return i >= 0 && i < kMatrixPresetCount;
}

// out := a x b computed into a temporary, so any of the three may alias.
void Multiply(SMatrix* out, const SMatrix& a, const SMatrix& b) {
    SMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    *out = r;
}

// out := R x in for an axis rotation whose non-trivial rows i and j are (.. c .. s ..) and
// (.. -s .. c ..): row i becomes c * row i + s * row j, row j becomes -s * row i + c * row j.
void PreRotatePlane(SMatrix* out, const SMatrix* in, int i, int j, float c, float s) {
    if (out != in) *out = *in;
    for (int k = 0; k < 4; ++k) {
        // Both old values are read before either row is written, because each new row needs both.
        const float a = out->m[i][k];
        const float b = out->m[j][k];
        out->m[i][k] = c * a + s * b;
        out->m[j][k] = -s * a + c * b;
    }
}

} // namespace

SMatrix& SMatrix::FromFloats(float m00, float m01, float m02, float m03, float m10, float m11,
                             float m12, float m13, float m20, float m21, float m22, float m23,
                             float m30, float m31, float m32, float m33) {
    *this = SMatrix(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
    return *this;
}

// The copy tolerates overlap, so src16 may point into this matrix.
SMatrix& SMatrix::FromFloats(const float* src16) {
    MatrixCopy(Data(), src16);
    return *this;
}

const SMatrix& MatrixPreset(int i) {
    return kPresets[ValidPreset(i) ? i : 0];
}

const SMatrix& SplineBasis() {
    return kSplineBasis;
}

SMatrix& SMatrix::LoadPreset(int i) {
    if (ValidPreset(i)) *this = kPresets[i];
    return *this;
}

SMatrix SMatrix::FromPreset(int i) {
    return MatrixPreset(i);
}

// The fourth column of rows 0 to 2 is replaced along with the rotation; only the translation
// survives. Preset 0 therefore also clears [3][3].
SMatrix& SMatrix::SetRotationPreset(int i) {
    if (!ValidPreset(i)) return *this;
    const SMatrix& p = kPresets[i];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = p.m[r][c];
    m[3][3] = p.m[3][3];
    return *this;
}

SMatrix& SMatrix::SetTranslation(float x, float y, float z) {
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
    return *this;
}

// Reads rows 0 to 2 and writes only row 3, so it can work in place. The offset is taken along the
// matrix's own axes: with the rotation of preset 2, (5, 0, 0) becomes the translation (0, 0, -5).
SMatrix& SMatrix::SetRotatedTranslation(float x, float y, float z) {
    for (int c = 0; c < 3; ++c)
        m[3][c] = x * m[0][c] + y * m[1][c] + z * m[2][c];
    return *this;
}

SMatrix SMatrix::Product(SMatrix& result, const SMatrix& a, const SMatrix& b) {
    Multiply(&result, a, b);
    return result;
}

SMatrix& SMatrix::PreMultiply(const SMatrix& mat) {
    MatrixPreMultiply(this, this, &mat);
    return *this;
}

SMatrix& SMatrix::operator*=(const SMatrix& mat) {
    Multiply(this, *this, mat);
    return *this;
}

SMatrix& SMatrix::RotateX(float turns) {
    MatrixPreRotateX(this, this, turns);
    return *this;
}

SMatrix& SMatrix::RotateY(float turns) {
    MatrixPreRotateY(this, this, turns);
    return *this;
}

SMatrix& SMatrix::RotateZ(float turns) {
    MatrixPreRotateZ(this, this, turns);
    return *this;
}

SMatrix& SMatrix::PreRotateXYZ(float x, float y, float z) {
    MatrixPreRotateXYZ(this, this, x, y, z);
    return *this;
}

SMatrix& SMatrix::PreRotateZXY(float x, float y, float z) {
    MatrixPreRotateZXY(this, this, x, y, z);
    return *this;
}

SMatrix& SMatrix::RotateZFixed(int32_t angle) {
    MatrixPreRotateZFixed(this, this, angle);
    return *this;
}

SMatrix& SMatrix::PreScale(float sx, float sy, float sz) {
    MatrixPreScale(this, this, sx, sy, sz);
    return *this;
}

// On failure MatrixInverse has not written to its output, which is what keeps this matrix intact.
bool SMatrix::InvertInPlace() {
    return MatrixInverse(this, this) != nullptr;
}

void MatrixCopy(float* dst16, const float* src16) {
    std::memmove(dst16, src16, 16 * sizeof(float));
}

void MatrixLoadIdentity(float* m16) {
    MatrixCopy(m16, kPresets[7].Data());
}

void MatrixSetTranslation(SMatrix* out, const SMatrix* in, float x, float y, float z) {
    if (out != in) *out = *in;
    out->SetTranslation(x, y, z);
}

void MatrixMul(SMatrix* out, const SMatrix* a, const SMatrix* b) {
    Multiply(out, *a, *b);
}

// The operands are swapped relative to MatrixMul: pre goes on the left, so it acts on a point
// before in does.
void MatrixPreMultiply(SMatrix* out, const SMatrix* in, const SMatrix* pre) {
    Multiply(out, *pre, *in);
}

void MatrixPreRotateX(SMatrix* out, const SMatrix* in, float turns) {
    PreRotatePlane(out, in, 1, 2, CosTurn(turns), SinTurn(turns));
}

// The row pairs follow the cycle 1-2, 2-0, 0-1 for X, Y and Z. Passing 0, 2 here would reverse the
// direction of the turn. On the identity, a quarter turn makes row 2 (1, 0, 0) and row 0 (0, 0,
// -1), which is preset 2 up to rounding.
void MatrixPreRotateY(SMatrix* out, const SMatrix* in, float turns) {
    PreRotatePlane(out, in, 2, 0, CosTurn(turns), SinTurn(turns));
}

void MatrixPreRotateZ(SMatrix* out, const SMatrix* in, float turns) {
    PreRotatePlane(out, in, 0, 1, CosTurn(turns), SinTurn(turns));
}

// Each call puts its rotation on the left of the product so far, so the last one, X, reaches a
// point first. Only the first call reads in; the others continue from out, which lets out and in
// be the same matrix.
void MatrixPreRotateXYZ(SMatrix* out, const SMatrix* in, float x, float y, float z) {
    MatrixPreRotateZ(out, in, z);
    MatrixPreRotateY(out, out, y);
    MatrixPreRotateX(out, out, x);
}

void MatrixPreRotateZXY(SMatrix* out, const SMatrix* in, float x, float y, float z) {
    MatrixPreRotateY(out, in, y);
    MatrixPreRotateX(out, out, x);
    MatrixPreRotateZ(out, out, z);
}

void MatrixPreRotateZFixed(SMatrix* out, const SMatrix* in, int32_t angle) {
    PreRotatePlane(out, in, 0, 1, CosFixedTurn(angle), SinFixedTurn(angle));
}

// Row r is multiplied by its own factor in columns 0 to 2 only, so the fourth column keeps its
// values.
void MatrixPreScale(SMatrix* out, const SMatrix* in, float sx, float sy, float sz) {
    if (out != in) *out = *in;
    const float s[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out->m[r][c] *= s[r];
}

// The axis has to be of unit length for the result to be a pure rotation; its w is not read. For
// (0, 0, 1) and a quarter turn, c = 0, s = 1 and t = 1, so row 0 is (0, -1, 0), where RotateZ on
// the identity gives (0, 1, 0).
SMatrix* MatrixFromAxisAngle(SMatrix* out, const SVec4* axis, float turns) {
    const float x = axis->x, y = axis->y, z = axis->z;
    const float s = SinTurn(turns);
    const float c = CosTurn(turns);
    const float t = 1.0f - c;
    out->FromFloats(x * x * t + c, x * y * t - z * s, x * z * t + y * s, 0.0f, //
                    y * x * t + z * s, y * y * t + c, y * z * t - x * s, 0.0f, //
                    z * x * t - y * s, z * y * t + x * s, z * z * t + c, 0.0f, //
                    0.0f, 0.0f, 0.0f, 1.0f);
    return out;
}

// Works on a copy, so out may be m. Rows are not exchanged, so each pivot has to be non-zero even
// for an invertible matrix: a quarter turn about Y has 0 at [0][0] and needs MatrixInverse
// instead.
void MatrixInverseLU(SMatrix* out, const SMatrix* m) {
    SMatrix a = *m;
    for (int k = 0; k < 4; ++k) {
        for (int i = k + 1; i < 4; ++i) {
            // The multiplier is stored in the place it eliminates, so a ends up with the lower
            // factor below the diagonal (its unit diagonal implied) and the upper factor on and
            // above it.
            a.m[i][k] = a.m[i][k] / a.m[k][k];
            for (int j = k + 1; j < 4; ++j)
                a.m[i][j] = a.m[i][j] - a.m[k][j] * a.m[i][k];
        }
    }
    MatrixLoadIdentity(out);
    // Solves for one column of the inverse at a time, starting from the matching identity column.
    for (int c = 0; c < 4; ++c) {
        // Forward substitution with the lower factor; no division is needed because its diagonal
        // is 1.
        for (int k = 0; k < 4; ++k)
            for (int i = k + 1; i < 4; ++i)
                out->m[i][c] = out->m[i][c] - out->m[k][c] * a.m[i][k];
        // Back substitution runs from the last row up, since row k uses the finished values of the
        // rows below it.
        for (int k = 3; k >= 0; --k) {
            for (int j = k + 1; j < 4; ++j)
                out->m[k][c] = out->m[k][c] - a.m[k][j] * out->m[j][c];
            out->m[k][c] = out->m[k][c] / a.m[k][k];
        }
    }
}

// Fills inv with the transposed cofactors, then divides by the determinant. For a scale by 2 with
// [3][3] = 1, inv[0] is 4 and the determinant 8, giving 0.5. Results stay in a local array until
// the end, so out may be mat.
SMatrix* MatrixInverse(SMatrix* out, const SMatrix* mat) {
    const float* m = mat->Data();
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Expands along row 0, reusing the cofactors already in column 0 of inv.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Also rejects an overflowed or NaN determinant. The test is for exactly zero, so a nearly
    // singular matrix still gets an inverse, with very large elements.
    if (det == 0.0f || !std::isfinite(det)) return nullptr;
    const float invDet = 1.0f / det;
    for (float& v : inv)
        v *= invDet;
    out->FromFloats(inv);
    return out;
}

// The vector stands on the right here, as a column, unlike the row-vector form used for points, so
// row 3 does not move x, y and z. With a translation of (5, 0, 0), (1, 2, 3, 1) keeps its first
// three components and gets 5 + 1 = 6 in the fourth.
void MatrixApplyVec4(float* out, const float* vec, const SMatrix* m) {
    float v[4];
    Vec4Copy(v, vec);
    for (int i = 0; i < 4; ++i)
        out[i] = m->m[i][0] * v[0] + m->m[i][1] * v[1] + m->m[i][2] * v[2] + m->m[i][3] * v[3];
}

void MatrixApplyVec3(float* out, const float* vec, const SMatrix* m) {
    float v[4];
    // The copy keeps the inputs intact when out and vec are the same array.
    Vec4Copy(v, vec);
    for (int i = 0; i < 3; ++i)
        out[i] = m->m[i][0] * v[0] + m->m[i][1] * v[1] + m->m[i][2] * v[2] + m->m[i][3] * v[3];
}

// The angle is in radians, not turns. A view-space z of -zn maps to depth 0 and -zf to depth 1
// after the divide by w, which the -1 sets to -z. zn and zf must differ, and aspect must not be 0.
SMatrix* MatrixPerspectiveFovRH(SMatrix* out, float fovy, float aspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fovy * 0.5f);
    const float xScale = yScale / aspect;
    out->FromFloats(xScale, 0, 0, 0,             //
                    0, yScale, 0, 0,             //
                    0, 0, zf / (zn - zf), -1.0f, //
                    0, 0, zn * zf / (zn - zf), 0);
    return out;
}

// x = w / 2 maps to 1, and z from -zn to -zf maps to depth 0 to 1. w stays 1, so size does not
// change with distance.
SMatrix* MatrixOrthoRH(SMatrix* out, float w, float h, float zn, float zf) {
    out->FromFloats(2.0f / w, 0, 0, 0,         //
                    0, 2.0f / h, 0, 0,         //
                    0, 0, 1.0f / (zn - zf), 0, //
                    0, 0, zn / (zn - zf), 1.0f);
    return out;
}

// The axes fill the columns, which makes the rotation part the inverse of the camera's, and the
// negated dot products move the eye to the origin. With the eye at (0, 0, 5) and the target at the
// origin, the target lands at z = -5, in front of a right-handed camera. An up vector parallel to
// the view direction leaves no x axis.
SMatrix* MatrixLookAtRH(SMatrix* out, const SVec3* eye, const SVec3* at, const SVec3* up) {
    SVec3 zaxis(eye->x - at->x, eye->y - at->y, eye->z - at->z);
    Vec3Normalize(&zaxis, &zaxis);
    SVec3 xaxis;
    VecCross3(&xaxis, up, &zaxis);
    Vec3Normalize(&xaxis, &xaxis);
    SVec3 yaxis;
    VecCross3(&yaxis, &zaxis, &xaxis);
    Vec3Normalize(&yaxis, &yaxis);
    out->FromFloats(xaxis.x, yaxis.x, zaxis.x, 0, //
                    xaxis.y, yaxis.y, zaxis.y, 0, //
                    xaxis.z, yaxis.z, zaxis.z, 0, //
                    -VecDot3(xaxis, *eye), -VecDot3(yaxis, *eye), -VecDot3(zaxis, *eye), 1.0f);
    return out;
}

// The z axis runs from eye to target, so what lies ahead has positive z: an eye at (0, 0, -5) sees
// the origin at z = 5. The y axis needs no normalising, being the cross product of two
// perpendicular unit vectors.
SMatrix* MatrixLookAtLH(SMatrix* out, const SVec3* eye, const SVec3* at, const SVec3* up) {
    SVec3 zaxis(at->x - eye->x, at->y - eye->y, at->z - eye->z);
    zaxis.Normalize();
    SVec3 xaxis;
    VecCross3(&xaxis, up, &zaxis);
    xaxis.Normalize();
    SVec3 yaxis;
    VecCross3(&yaxis, &zaxis, &xaxis);
    out->FromFloats(xaxis.x, yaxis.x, zaxis.x, 0, //
                    xaxis.y, yaxis.y, zaxis.y, 0, //
                    xaxis.z, yaxis.z, zaxis.z, 0, //
                    -VecDot3(xaxis, *eye), -VecDot3(yaxis, *eye), -VecDot3(zaxis, *eye), 1.0f);
    return out;
}

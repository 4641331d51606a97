/*
 * Does the engine's vector arithmetic on plain floats. The member functions pass the object as
 * both input and output to the free functions, so those read their input into locals before
 * writing a result. Points are row vectors standing to the left of the matrix.
 */
#include "Vrek/Graphic/SVec.h"

#include "Vrek/Graphic/SMatrix.h"

#include <cmath>
#include <cstring>

SVec3& SVec3::Normalize() {
    Vec3Normalize(this, this);
    return *this;
}

SVec4& SVec4::TransformPoint(const SMatrix& m) {
    VecTransformPoint(this, this, &m);
    return *this;
}

SVec4& SVec4::Apply(const SMatrix& m) {
    MatrixApplyVec4(&x, &x, &m);
    return *this;
}

void VecTransformPoint(SVec4* out, const SVec4* p, const SMatrix* m) {
    const float x = p->x, y = p->y, z = p->z;
    // The sums are collected here first, so out may be p. Row 3 of the matrix is added whole
    // because the point's fourth component counts as 1, whatever p->w holds.
    float r[4];
    for (int c = 0; c < 4; ++c)
        r[c] = x * m->m[0][c] + y * m->m[1][c] + z * m->m[2][c] + m->m[3][c];
    out->Set(r[0], r[1], r[2], r[3]);
}

void Vec3TransformCoord(SVec3* out, const SVec3* p, const SMatrix* m) {
    SVec4 v(p->x, p->y, p->z);
    VecTransformPoint(&v, &v, m);
    // After an affine matrix w is 1 and the division changes nothing; a projection makes it
    // matter.
    if (v.w != 0.0f) {
        v.x /= v.w;
        v.y /= v.w;
        v.z /= v.w;
    }
    out->Set(v.x, v.y, v.z);
}

void Vec3NormalizeF(float* out3, const float* v3) {
    const float x = v3[0], y = v3[1], z = v3[2];
    const float len = std::sqrt(x * x + y * y + z * z);
    // Avoids 0 / 0, which would give NaN components. Otherwise (3, 0, 4) has length 5 and becomes
    // (0.6, 0, 0.8).
    if (len == 0.0f) {
        out3[0] = out3[1] = out3[2] = 0.0f;
        return;
    }
    out3[0] = x / len;
    out3[1] = y / len;
    out3[2] = z / len;
}

void Vec3Normalize(SVec3* out, const SVec3* v) {
    Vec3NormalizeF(&out->x, &v->x);
}

void Vec4Copy(float* dst, const float* src) {
    // Unlike memcpy, memmove allows the two ranges to overlap.
    std::memmove(dst, src, 4 * sizeof(float));
}

float Vec3Dot(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

namespace {

void Cross3(float* out, const float* a, const float* b) {
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

} // namespace

void VecCross3(SVec4* out, const SVec4* a, const SVec4* b) {
    Cross3(&out->x, &a->x, &b->x);
}
void VecCross3(SVec3* out, const SVec3* a, const SVec3* b) {
    Cross3(&out->x, &a->x, &b->x);
}

#pragma once
// Small float vectors of the engine. SVec4 is mostly an RGBA colour (0.0 to 1.0 per
// channel); as a position its w is 1.0 or ignored. Plain data: the default constructors
// leave the components unset, as arrays of them are built in bulk.

struct SMatrix;

struct SVec2 {
    float x, y;

    SVec2() = default;
    constexpr SVec2(float x_, float y_) : x(x_), y(y_) {}
    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }
};

struct SVec3 {
    float x, y, z;

    SVec3() = default;
    constexpr SVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    SVec3& Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
        return *this;
    }
    // x, y and z times k, in place.
    SVec3& MulScalar(float k) {
        x *= k;
        y *= k;
        z *= k;
        return *this;
    }
    // Unit length in place; a zero vector stays zero.
    SVec3& Normalize();
};

struct SVec4 {
    float x, y, z, w;

    SVec4() = default;
    constexpr SVec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w = 1.0: an opaque colour, or a point.
    constexpr SVec4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(1.0f) {}
    static constexpr SVec4 SVec4W1(float x_, float y_, float z_) { return SVec4(x_, y_, z_); }

    SVec4& Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
        return *this;
    }
    // Adds x, y and z of v; w unchanged.
    SVec4& AddXYZ(const SVec4& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    // this := (x, y, z, 1) x m; all four components written (w gets the fourth column's sum).
    SVec4& TransformPoint(const SMatrix& m);
    // this := m . this in column form: component i becomes sum over j of m[i][j] * v[j].
    SVec4& Apply(const SMatrix& m);

    float* VecElementPtr(int i) { return &x + i; }
    const float* VecElementPtr(int i) const { return &x + i; }
    float* Data() { return &x; }

    // Any differing component (a NaN always differs) makes two vectors unequal.
    bool operator!=(const SVec4& o) const {
        return !(x == o.x && y == o.y && z == o.z && w == o.w);
    }
    bool operator==(const SVec4& o) const { return !(*this != o); }
};

static_assert(sizeof(SVec2) == 8 && sizeof(SVec3) == 12 && sizeof(SVec4) == 16);

// out := (p.x, p.y, p.z, 1) x m, all four components.
void VecTransformPoint(SVec4* out, const SVec4* p, const SMatrix* m);
// The same under the name the effect and stage code use.
inline void TransformPointOut(SVec4* out, const SVec4* v, const SMatrix* m) {
    VecTransformPoint(out, v, m);
}
// As called with a vector: out := (v.x, v.y, v.z, 1) x m.
inline void MatrixMultiply(SVec4* out, const SVec4* v, const SMatrix* m) {
    VecTransformPoint(out, v, m);
}
// (x, y, z, 1) x m divided by the resulting w (a zero w leaves the sums undivided).
void Vec3TransformCoord(SVec3* out, const SVec3* p, const SMatrix* m);
// out := v / |v|; a zero vector gives zero. out may be v.
void Vec3Normalize(SVec3* out, const SVec3* v);
// Same for the first three floats of two arrays (light directions keep their fourth).
void Vec3NormalizeF(float* out3, const float* v3);

// Copies four floats.
void Vec4Copy(float* dst, const float* src);

// Dot and cross products of the first three components.
float Vec3Dot(const float* a, const float* b);
inline float VecDot3(const SVec4& a, const SVec4& b) {
    return Vec3Dot(&a.x, &b.x);
}
inline float VecDot3(const SVec3& a, const SVec3& b) {
    return Vec3Dot(&a.x, &b.x);
}
// out := a x b on x, y, z; out.w is left as it was. out may be a or b.
void VecCross3(SVec4* out, const SVec4* a, const SVec4* b);
void VecCross3(SVec3* out, const SVec3* a, const SVec3* b);

/*
 * Sets a transform to the default camera pose and projection, and derives a look-at view from
 * whatever pose it holds.
 */
#include "Game/Core/MapCamera.h"

#include "Game/Core/ObjTransform.h"

#include <cmath>
#include <numbers>

void MapCamera::Reset(ObjTransform* t) {
    MatrixLoadIdentity(&t->Transform());
    t->RotateMove(SVec4(0.0f, 0.0f, -1000.0f, 0.0f),
                  SVec4(0.0f, std::numbers::pi_v<float>, 0.0f, 0.0f));

    const float fov = 2.0f * std::atan(kHalfHeight / kDistance);
    const float n = kNear, f = kFar;
    const float half = fov * 0.5f;
    // Both values are divisors below, so a near-zero one returns before the projection is touched.
    if (std::fabs(f - n) < 0.01f || std::fabs(std::sin(half)) < 0.01f) return;
    // This is 512 / 320 = 1.6, which makes p.m[0][0] 1.6 / 0.75, about 2.13.
    const float cot = std::cos(half) / std::sin(half);
    SMatrix& p = t->Projection();
    MatrixLoadIdentity(&p);
    p.m[0][0] = cot / kAspect;
    p.m[1][1] = cot;
    // With m[3][2] this maps z = -n to depth 0 and z = -f to depth 1.
    p.m[2][2] = -f / (f - n);
    p.m[2][3] = -1.0f;
    p.m[3][2] = -f * n / (f - n);
    p.m[3][3] = 0.0f;
}

const SMatrix& MapCamera::ComputeView(ObjTransform* t) {
    const SMatrix& w = t->Transform();
    const SVec3 eye(w.m[3][0], w.m[3][1], w.m[3][2]);
    const SVec3 target(eye.x + w.m[2][0] * 100000.0f, eye.y + w.m[2][1] * 100000.0f,
                       eye.z + w.m[2][2] * 100000.0f);
    const SVec3 up(w.m[1][0], w.m[1][1], w.m[1][2]);
    MatrixLookAtRH(&t->SecondMatrix(), &eye, &target, &up);
    return t->SecondMatrix();
}

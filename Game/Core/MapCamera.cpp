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
    if (std::fabs(f - n) < 0.01f || std::fabs(std::sin(half)) < 0.01f) return;
    const float cot = std::cos(half) / std::sin(half);
    SMatrix& p = t->Projection();
    MatrixLoadIdentity(&p);
    p.m[0][0] = cot / kAspect;
    p.m[1][1] = cot;
    p.m[2][2] = -f / (f - n);
    p.m[2][3] = -1.0f;
    p.m[3][2] = -f * n / (f - n);
    p.m[3][3] = 0.0f;
}

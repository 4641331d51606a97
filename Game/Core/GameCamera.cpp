/*
 * Builds a look-at matrix: Set stores the pose, then Update moves the current target toward the
 * target and rebuilds the matrix from it. A new pose shows in the matrix only after the next
 * Update.
 */
#include "Game/Core/GameCamera.h"

#include "Vrek/Graphic/SMathTurn.h"

void GameCamera::Reset() {
    matrix.LoadPreset(1);
    eye.Set(0.0f, 0.0f, -kEyeDistance, 0.0f);
    target.Set(0.0f, 0.0f, 0.0f, 0.0f);
    current = target;
    roll = 0.0f;
    factor = 1.0f;
}

void GameCamera::Set(const SVec4& e, const SVec4& t, float r, float f) {
    eye.Set(-e.x, e.y, e.z, e.w);
    target = t;
    roll = r;
    factor = f;
    if (f == 1.0f) current = target;
}

void GameCamera::Update() {
    current.x += (target.x - current.x) * factor;
    current.y += (target.y - current.y) * factor;
    current.z += (target.z - current.z) * factor;
    // The stored eye x is already negated. With e.x 100 and current.x 30, dx is -30 + 100 = 70, so
    // -dx is 30 - 100.
    const float dx = -current.x - eye.x;
    const float dy = current.y - eye.y;
    const float dz = current.z - eye.z;
    const float yaw = AngleTurns(-dx, dz);
    const float pitch = AngleTurns(dy, SqrtF(dx * dx + dz * dz));
    matrix.SetRotationPreset(1);
    matrix.RotateZ(roll);
    matrix.RotateX(pitch);
    matrix.RotateY(yaw);
    matrix.SetRotatedTranslation(eye.x, eye.y, eye.z);
    matrix.GetTranslation()[2] += kEyeDistance;
}

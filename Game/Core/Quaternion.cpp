/*
 * Angles become a quaternion and a quaternion becomes a matrix, both written to objects the caller
 * owns.
 */
#include "Game/Core/Quaternion.h"

#include <cmath>

void QuatFromEuler(SVec4* out, float yaw, float pitch, float roll) {
    const float sy = std::sin(yaw * 0.5f), cy = std::cos(yaw * 0.5f);
    const float sp = std::sin(pitch * 0.5f), cp = std::cos(pitch * 0.5f);
    const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
    // The product is yaw * pitch * roll, so roll turns first and yaw last; a yaw of pi alone gives
    // (0, 1, 0, 0).
    out->x = cr * sp * cy + sr * cp * sy;
    out->y = cr * cp * sy - sr * sp * cy;
    out->z = sr * cp * cy - cr * sp * sy;
    out->w = cr * cp * cy + sr * sp * sy;
}

void QuatToMatrix(SMatrix* out, const SVec4* q) {
    // No normalising happens here: the length must already be 1 for the rows to stay unit and
    // perpendicular.
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    out->FromFloats(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y),
                    0.0f, //
                    2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x),
                    0.0f, //
                    2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y),
                    0.0f, //
                    0.0f, 0.0f, 0.0f, 1.0f);
}

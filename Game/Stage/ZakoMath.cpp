// The enemy code's own forms of the engine's axis rotation and of the 24.8 conversion.
#include "Game/Stage/Zako.h"
#include "Vrek/Graphic/SMatrix.h"

SMatrix* Zako::AxisRotation(SMatrix* out, const SVec4* axis, float turns) {
    return MatrixFromAxisAngle(out, axis, turns);
}

SMatrix* Zako::AxisRotationFixed(SMatrix* out, const SVec4* axis, int32_t angle) {
    return MatrixFromAxisAngle(out, axis, static_cast<float>(angle) / 65536.0f);
}

float Zako::ToPixels(int32_t v) {
    return static_cast<float>(v >> 8);
}

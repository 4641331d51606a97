/*
 * Makes, blends and measures directions; SlerpVec3 expects the angle that AngleBetween returns for
 * the same two vectors.
 */
#include "Game/Effect/VectorHelpers.h"

#include "Game/Core/RandSigned.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

void RandomUnitVector(SVec3* out) {
    // Separate statements fix the draw order x, y, z; function arguments would leave it open.
    const float x = RandSigned();
    const float y = RandSigned();
    const float z = RandSigned();
    const float len = SqrtF(x * x + y * y + z * z);
    if (len >= 0.001f)
        out->Set(x / len, y / len, z / len);
    else
        out->Set(1.0f, 0.0f, 0.0f);
}

void SlerpVec3(SVec3* out, const SVec3* a, const SVec3* b, float t, float angle) {
    const float s = SinTurn(angle);
    float ka = 1.0f - t, kb = t;
    if (s != 0.0f) {
        // At a quarter turn and t = 0.5 both weights are about 0.707, which keeps the result at
        // unit length.
        ka = SinTurn((1.0f - t) * angle) / s;
        kb = SinTurn(t * angle) / s;
    }
    out->Set(a->x * ka + b->x * kb, a->y * ka + b->y * kb, a->z * ka + b->z * kb);
}

float AngleBetween(const SVec3* a, const SVec3* b) {
    // Rounding can carry the dot product of unit vectors just past 1.
    const float dot = a->x * b->x + a->y * b->y + a->z * b->z;
    return AcosTurns(std::clamp(dot, -1.0f, 1.0f));
}

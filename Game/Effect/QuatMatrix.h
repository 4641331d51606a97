#pragma once
// Quaternion and matrix helpers of the effects in the row-vector convention: a point is a
// row vector multiplied on the left of the matrix, the translation is the last row.
// Quaternions are (x, y, z, w), angles in turns.
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

// (x s, y s, z s, c) with s, c the sine and cosine of half the angle; the axis is taken
// as it is, not normalised.
void QuatFromAxisAngle(SVec4* out, float x, float y, float z, float angle);
// The Hamilton product a b; out may be a or b.
void QuatMultiply(SVec4* out, const SVec4* a, const SVec4* b);
// The rotation rows of q; row 3 becomes (0, 0, 0, 1) unless keepTranslation is set.
void QuatToRotationMatrix(SMatrix* out, const SVec4* q, uint8_t keepTranslation);
// Scale, then rotate, then translate: rotation rows 0-2 times scale x, y, z, row 3 the
// translation.
void QuatScaleToMatrix(SMatrix* out, const SVec4* scale, const SVec4* q, const SVec4* translation);
void QuatTranslateToMatrix(SMatrix* out, const SVec4* q, const SVec4* translation);
// The rotation of q followed by a turn about axis; q itself is not changed.
void QuatRotateToMatrix(SMatrix* out, const SVec4* q, const SVec3* axis, float angle,
                        uint8_t keepTranslation);
// x, y, z of (p.x, p.y, 0, 1) m and of (p.x, p.y, p.z, 1) m.
void TransformPoint2(SVec3* out, const SMatrix* m, const SVec2* p);
void TransformPoint3(SVec3* out, const SMatrix* m, const SVec3* p);

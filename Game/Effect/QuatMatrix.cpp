/*
 * Builds and multiplies quaternions, turns them into matrices and applies matrices to points. Each
 * matrix builder lets QuatToMatrix write the rotation first and only then puts in the scale or
 * translation, which that call would otherwise overwrite.
 */
#include "Game/Effect/QuatMatrix.h"

#include "Game/Core/Quaternion.h"
#include "Vrek/Graphic/SMathTurn.h"

void QuatFromAxisAngle(SVec4* out, float x, float y, float z, float angle) {
    // A quarter turn about z (angle 0.25) gives s = c = 0.7071, the quaternion (0, 0, 0.7071,
    // 0.7071).
    const float s = SinTurn(angle / 2.0f), c = CosTurn(angle / 2.0f);
    out->Set(x * s, y * s, z * s, c);
}

void QuatMultiply(SVec4* out, const SVec4* a, const SVec4* b) {
    // Copied first, because out may be one of the inputs and its x is written before the later
    // lines read it.
    const SVec4 p = *a, q = *b;
    out->x = p.w * q.x + q.w * p.x + (p.y * q.z - p.z * q.y);
    out->y = p.w * q.y + q.w * p.y + (p.z * q.x - p.x * q.z);
    out->z = p.w * q.z + q.w * p.z + (p.x * q.y - p.y * q.x);
    out->w = p.w * q.w - (p.x * q.x + p.y * q.y + p.z * q.z);
}

void QuatToRotationMatrix(SMatrix* out, const SVec4* q, uint8_t keepTranslation) {
    // Saved before QuatToMatrix writes over the row.
    const float row3[4] = {out->m[3][0], out->m[3][1], out->m[3][2], out->m[3][3]};
    QuatToMatrix(out, q);
    if (keepTranslation)
        for (int32_t c = 0; c < 4; ++c)
            out->m[3][c] = row3[c];
}

void QuatScaleToMatrix(SMatrix* out, const SVec4* scale, const SVec4* q, const SVec4* translation) {
    QuatTranslateToMatrix(out, q, translation);
    const float s[3] = {scale->x, scale->y, scale->z};
    // Row r is the image of axis r, so scaling whole rows scales before the rotation; row 3 is
    // left out and the translation stays unscaled.
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            out->m[r][c] *= s[r];
}

void QuatTranslateToMatrix(SMatrix* out, const SVec4* q, const SVec4* translation) {
    QuatToMatrix(out, q);
    out->SetTranslation(translation->x, translation->y, translation->z);
}

void QuatRotateToMatrix(SMatrix* out, const SVec4* q, const SVec3* axis, float angle,
                        uint8_t keepTranslation) {
    SVec4 turn, product;
    QuatFromAxisAngle(&turn, axis->x, axis->y, axis->z, angle);
    QuatMultiply(&product, q, &turn);
    QuatToRotationMatrix(out, &product, keepTranslation);
}

void TransformPoint2(SVec3* out, const SMatrix* m, const SVec2* p) {
    const SVec3 p3(p->x, p->y, 0.0f);
    TransformPoint3(out, m, &p3);
}

void TransformPoint3(SVec3* out, const SMatrix* m, const SVec3* p) {
    // w = 1 lets the translation row take effect.
    SVec4 v(p->x, p->y, p->z, 1.0f);
    v.TransformPoint(*m);
    out->Set(v.x, v.y, v.z);
}

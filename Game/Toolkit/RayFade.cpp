/*
 * Computes the brightness of a light ray over its life and writes its six-vertex strip. RayPeak
 * gives the peak for a level, RayFade scales it by age into a centre and a rim value, and the two
 * WriteRayStrip overloads feed one template that turns, moves and colours the points.
 */
#include "Game/Toolkit/RayFade.h"

#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"

namespace {

float X(const float (&p)[2]) {
    return p[0];
}
float Y(const float (&p)[2]) {
    return p[1];
}
float X(const SVec4& p) {
    return p.x;
}
float Y(const SVec4& p) {
    return p.y;
}

// The X and Y overloads let one body read both point types. Each vertex is rotated about the
// origin before being moved, so the ray turns around its own centre.
template <class P>
void WriteStrip(SGpObj_Prim& prim, const P (&points)[6], float c, float s, float dx, float dy,
                float a, float b) {
    for (int32_t i = 0; i < 6; ++i) {
        const float x = X(points[i]), y = Y(points[i]);
        prim.SetPosition(c * x - s * y + dx, s * x + c * y + dy, 0.0f);
        if (i == 3)
            prim.SetColor(a, a, a, a);
        else
            prim.SetColor(0.0f, 0.0f, 0.0f, b);
        prim.NextVertex();
    }
}

} // namespace

float RayPeak(int32_t level) {
    return level >= 0 && level < kRayLevels ? kRayPeaks[level] : 0.0f;
}

void RayFade(int32_t age, int32_t life, float peak, float* centre, float* rim) {
    // Adding 1 keeps the divisor above zero for a life of 0. With life 9, half is 5: ages 4 and 5
    // both give t = 0.8, and ages 0 and 9 give 0.
    const float half = float(life + 1) / 2.0f;
    if (float(age) < half) {
        const float t = float(age) / half;
        *centre = Lerp(0.0f, peak, t);
        *rim = EaseOutSine(0.0f, peak, t);
    } else {
        const float t = float(life - age) / half;
        *centre = Lerp(0.0f, peak, t);
        *rim = EaseInSine(0.0f, peak, t);
    }
}

void WriteRayStrip(SGpObj_Prim& prim, const float (&points)[6][2], float c, float s, float dx,
                   float dy, float a, float b) {
    WriteStrip(prim, points, c, s, dx, dy, a, b);
}

void WriteRayStrip(SGpObj_Prim& prim, const SVec4 (&points)[6], float c, float s, float dx,
                   float dy, float a, float b) {
    WriteStrip(prim, points, c, s, dx, dy, a, b);
}

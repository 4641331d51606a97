#pragma once
// How the bursts of light rays (the multiplier's and the ring flash's) brighten and fade:
// the peak of each level, and a ray's rise to it by mid-life and fall back, its centre
// point linear and its rim eased (out on the way up, in on the way down).
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class SGpObj_Prim;

inline constexpr int32_t kRayLevels = 9;
inline constexpr float kRayPeaks[kRayLevels] = {0.0f,  0.0f, 0.2f, 0.25f, 0.5f,
                                                0.75f, 0.8f, 0.9f, 1.0f};

// The peak of a level; a level outside the table has no light.
float RayPeak(int32_t level);
// The centre's and the rim's values of a ray of that age, life and peak.
void RayFade(int32_t age, int32_t life, float peak, float* centre, float* rim);
// Writes a ray's six points (x, y) at the primitive's cursor, turned by the angle whose
// cosine and sine are c and s and moved by (dx, dy): the fourth, the centre, coloured
// (a, a, a, a), the others (0, 0, 0, b).
void WriteRayStrip(SGpObj_Prim& prim, const float (&points)[6][2], float c, float s, float dx,
                   float dy, float a, float b);
void WriteRayStrip(SGpObj_Prim& prim, const SVec4 (&points)[6], float c, float s, float dx,
                   float dy, float a, float b);

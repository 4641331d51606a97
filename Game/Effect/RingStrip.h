#pragma once
// A coloured ring between two radii as one strip, squashed vertically by a y scale.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

// 2 x (segments + 1) vertices, inner and outer in turn; the last pair repeats the first,
// closing the ring. Fewer than one segment writes nothing.
void BuildRingStrip(SGpObj_Prim* prim, const SVec3* centre, const SVec4* innerColour,
                    const SVec4* outerColour, float innerRadius, float outerRadius,
                    int32_t segments, float yScale);

#pragma once
// Textured quads of the HUD's primitives written in place: the corners in quad vertex
// order (top-left, top-right, bottom-left, bottom-right), the UVs of the same corners and
// one colour for the whole quad.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

void PutCellQuad(SGpObj_Prim& q, int32_t prim, const SVec2 (&corners)[4], const SVec2* uv,
                 const SVec4& colour);
// The same over the rectangle (x0, y0) - (x1, y1).
void PutCellRect(SGpObj_Prim& q, int32_t prim, float x0, float y0, float x1, float y1,
                 const SVec2* uv, const SVec4& colour);

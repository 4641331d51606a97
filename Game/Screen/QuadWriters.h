#pragma once
// Quads written from a primitive's cursor, each vertex advancing it, in the corner order
// top-left, top-right, bottom-left, bottom-right, z 0. Each writer sets only what its name
// says and leaves the rest of the four vertices as they were.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SVec.h"

// A rectangle by its top-left corner and size.
struct QuadRect {
    float x, y, w, h;
};
// Texture coordinates of the top-left and bottom-right corners.
struct QuadUv {
    float u0, v0, u1, v1;
};

void WriteQuadPosition(SGpObj_Prim& prim, float x, float y, float w, float h);
// One colour on all four vertices.
void WriteQuadColor(SGpObj_Prim& prim, const SVec4& colour);
void WriteQuadUv(SGpObj_Prim& prim, const QuadUv& uv);
// The position in opaque white, and that again over the whole texture.
void WriteQuadWhite(SGpObj_Prim& prim, float x, float y, float w, float h);
void WriteQuadWhiteTextured(SGpObj_Prim& prim, float x, float y, float w, float h);
// The rectangle in one colour, with texture coordinates when uv is given.
void WriteQuadRect(SGpObj_Prim& prim, const QuadRect& rect, const SVec4& colour,
                   const QuadUv* uv = nullptr);

/*
 * Writes one textured quad of a primitive through its cursor, vertex by vertex; the rectangle form
 * expands two opposite corners into four first.
 */
#include "Game/Core/HudQuads.h"

void PutCellQuad(SGpObj_Prim& q, int32_t prim, const SVec2 (&corners)[4], const SVec2* uv,
                 const SVec4& colour) {
    // Starts at vertex 0 of the quad, whatever was written before.
    q.SetCursor(prim, 0);
    q.SetColorV(&colour);
    for (int32_t v = 0; v < 4; ++v) {
        q.SetPosition(corners[v].x, corners[v].y, 0.0f);
        q.SetTexCoordV(&uv[v]);
        q.NextVertex();
    }
}

void PutCellRect(SGpObj_Prim& q, int32_t prim, float x0, float y0, float x1, float y1,
                 const SVec2* uv, const SVec4& colour) {
    const SVec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    PutCellQuad(q, prim, corners, uv, colour);
}

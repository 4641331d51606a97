/*
 * Sends vertex records to a primitive through its cursor: position, colour and perhaps texture
 * coordinates are set, NextVertex moves on, and ClosePrim ends the strip. Room is checked before a
 * strip's first vertex, and a refused strip returns without closing anything. Line orders are
 * split into segments that each check for themselves, so a long polyline can keep its early
 * segments and lose later ones.
 */
#include "Game/Effect/StripWriter.h"

#include "Vrek/Graphic/SMathTurn.h"

namespace {

// An exact fit passes: with 100 vertices and the cursor at 94, 6 more are accepted and 7 are not.
bool HasRoom(const SGpObj_Prim* prim, int32_t n) {
    return prim->GetCurVertex() + n <= prim->GetVertexCount();
}

// Source index of written vertex j in the order of flags; -1 for an order that writes none.
int32_t Source(uint32_t order, int32_t j, int32_t n) {
    if (order == kStripInOrder) return j;
    // Takes rim vertices from both ends in turn: n = 6 gives 0, 1, 5, 2, 4, 3.
    if (order == kStripFan) return j == 0 ? 0 : (j & 1) ? (j + 1) / 2 : n - j / 2;
    return -1;
}

void Write(const StripVertex* v, int32_t n, uint32_t flags, SGpObj_Prim* prim, bool textured) {
    if (n <= 0) return;
    const uint32_t order = flags & kStripOrderMask;
    // Keeps the -1 of Source from ever indexing v.
    const bool writes = order == kStripInOrder || order == kStripFan;
    if (writes && !HasRoom(prim, n)) return;
    if (writes)
        for (int32_t j = 0; j < n; ++j) {
            const StripVertex& s = v[Source(order, j, n)];
            const StripVertex& c = (flags & kStripOwnColours) ? s : v[0];
            prim->SetPosition(s.x, s.y, s.z);
            prim->SetColor(c.r, c.g, c.b, c.a);
            if (textured) prim->SetTexCoord(s.u, s.v);
            prim->NextVertex();
        }
    prim->ClosePrim();
}

void LineStrip(const StripVertex& p0, const StripVertex& p1, const StripVertex& c0,
               const StripVertex& c1, SGpObj_Prim* prim) {
    if (!HasRoom(prim, 6)) return;
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const float len = SqrtF(dx * dx + dy * dy);
    // Coincident points would divide by zero; with zero offsets the strip collapses onto the point
    // instead.
    const float ux = len > 0.0f ? dx / len : 0.0f, uy = len > 0.0f ? dy / len : 0.0f;
    const float nx = -uy, ny = ux;
    struct Corner {
        const StripVertex& at;
        const StripVertex& colour;
        float ox, oy, a;
    };
    // Ends alternate so the strip forms two bands sharing the spine. For a segment along +x the
    // edges lie at y + 1 and y - 1 with alpha 0, fading the line out sideways.
    const Corner corners[6] = {
        {p0, c0, -ux + nx, -uy + ny, 0.0f}, {p1, c1, -ux + nx, -uy + ny, 0.0f},
        {p0, c0, 0.0f, 0.0f, c0.a},         {p1, c1, 0.0f, 0.0f, c1.a},
        {p0, c0, -ux - nx, -uy - ny, 0.0f}, {p1, c1, -ux - nx, -uy - ny, 0.0f}};
    for (const Corner& k : corners) {
        prim->SetPosition(k.at.x + k.ox, k.at.y + k.oy, k.at.z);
        prim->SetColor(k.colour.r, k.colour.g, k.colour.b, k.a);
        prim->NextVertex();
    }
    prim->ClosePrim();
}

} // namespace

void WriteStripVertices(const StripVertex* v, int32_t n, uint32_t flags, SGpObj_Prim* prim) {
    Write(v, n, flags, prim, true);
}

// An order outside the four known ones, such as 0x10, writes nothing here and does not close a
// strip either.
void WriteColorVertices(const StripVertex* v, int32_t n, uint32_t flags, SGpObj_Prim* prim) {
    const uint32_t order = flags & kStripOrderMask;
    if (order == kStripLinePairs || order == kStripPolyline)
        WriteLineStrips(v, n, flags, prim);
    else if (order == kStripInOrder || order == kStripFan)
        Write(v, n, flags, prim, false);
}

void WriteLineStrips(const StripVertex* v, int32_t n, uint32_t flags, SGpObj_Prim* prim) {
    const bool pairs = (flags & kStripOrderMask) == kStripLinePairs;
    const int32_t step = pairs ? 2 : 1;
    const bool own = (flags & kStripOwnColours) != 0;
    // With n = 5, pairs draw two segments and leave v[4] out, while a polyline draws four.
    for (int32_t i = 0; i + 1 < n; i += step)
        LineStrip(v[i], v[i + 1], own ? v[i] : v[0], own ? v[i + 1] : v[0], prim);
}

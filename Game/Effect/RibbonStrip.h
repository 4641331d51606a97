#pragma once
// Textured ribbons along a polyline: round caps at the ends, mitred inner corners and round
// outer joins, and a cut where the line turns too sharply, so each piece ends in caps of
// half opacity. The texture is a round brush mapped radially: its centre on the spine,
// its rim on the ribbon's edge.
#include "Game/Effect/StripWriter.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct RibbonPoint {
    float x, y, z;
    float halfWidth; // pixels
    // With the colour flag r in bits 0-7, g 8-15, b 16-23, opacity 24-31; without it the
    // whole word is the opacity (0..255) over white.
    uint32_t colour;
};

// Appends the ribbon's strips (count >= 1). Where it is cut, the z of the caller's point
// there is raised by 0.0005 so the overlapping pieces do not fight.
//
// Degenerate input draws no broken geometry: a point on top of the one before it is
// passed over, and a ribbon whose points all coincide draws nothing. Parallel lines in the
// mitre test cut the ribbon there.
void BuildRibbonStrip(RibbonPoint* points, int32_t count, SGpObj_Prim* prim, uint8_t colourFlag);

// A round cap from dir1 to dir2 with increasing angle (from +x towards +y), a rim vertex
// at every 45-degree direction crossed, as one fan in the colour; returns its vertex
// count (at most 10). A zero direction has no angle: the cap is left out and 0 returned.
int32_t BuildCapFan(StripVertex* scratch, const SVec3* centre, const SVec2* dir1, const SVec2* dir2,
                    float radius, const SVec4* colour, SGpObj_Prim* prim);
// Octant 0..7 of a direction, counted from +x towards +y; x = 0 counts as x >= 0.
int32_t DirectionOctant(float x, float y);
// The rim vertex of a cap along dir with its radial texture coordinates; the colour is
// left alone. A zero direction gives the centre.
void CapRimVertex(StripVertex* out, const SVec3* centre, const SVec2* dir, float radius);
// t such that a + t (b - a) lies on the line c-d, and that point in out; t is not finite
// when the lines are parallel.
float IntersectLines(const SVec2* a, const SVec2* b, const SVec2* c, const SVec2* d, SVec2* out);

#pragma once
// Writers that turn vertex records into strips of a primitive, in order or as a fan, and
// the line segments of an untextured primitive. A strip that would run past the
// primitive's vertices is left out whole, so the cursor never passes its storage.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"

#include <cstdint>

struct StripVertex {
    float x, y, z; // position
    float u, v;    // texture coordinates
    float r, g, b, a;
};

// Flags of the writers: the order in bits 2-4, and whether each vertex keeps its colour.
inline constexpr uint32_t kStripOwnColours = 0x02; // else every vertex takes v[0]'s colour
inline constexpr uint32_t kStripOrderMask = 0x1C;
inline constexpr uint32_t kStripInOrder = 0x00;
inline constexpr uint32_t kStripFan = 0x04;       // v[0] the centre, the rest the rim
inline constexpr uint32_t kStripLinePairs = 0x08; // (0, 1), (2, 3), ...: colour writer only
inline constexpr uint32_t kStripPolyline = 0x0C;  // (0, 1), (1, 2), ...: colour writer only

// n vertices as one strip, then the strip is ended (also when the order writes none).
// The fan order is v[0], v[1], v[n-1], v[2], v[n-2], ...
void WriteStripVertices(const StripVertex* v, int32_t n, uint32_t flags, SGpObj_Prim* prim);
// The same without texture coordinates, and the two line orders through WriteLineStrips.
void WriteColorVertices(const StripVertex* v, int32_t n, uint32_t flags, SGpObj_Prim* prim);
// Each segment as its own 6-vertex strip: a bright spine between two clear edges one
// pixel to either side.
void WriteLineStrips(const StripVertex* v, int32_t n, uint32_t flags, SGpObj_Prim* prim);

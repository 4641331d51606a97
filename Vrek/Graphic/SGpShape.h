#pragma once
// Flat rings, discs and cone bands between two circles around the z axis, written as one
// triangle strip into a primitive: 3n segments (3 when n is 0) and 2 x segments + 2
// vertices, the last pair closing the ring at angle 0. The flat forms give one colour
// before the first vertex (the whole ring on a flat primitive class, the first vertex on
// a per-vertex one); the two-colour forms colour the inner and the outer circle; the
// textured forms map an atlas cell's top edge along the r0 circle and its bottom edge
// along the r1 circle.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class SGpShape {
public:
    // The primitive the builders write; the shape does not own it.
    explicit SGpShape(SGpObj_Prim* prim) : m_prim(prim) {}
    SGpShape(const SGpShape&) = delete;
    SGpShape& operator=(const SGpShape&) = delete;

    // uv4: top-left, top-right, bottom-left, bottom-right, as an atlas cell keeps them.
    void BuildRingFlat(float r0, float r1, float z0, float z1, const SVec4* colour, int32_t n);
    void BuildRingFlatTex(float r0, float r1, float z0, float z1, const SVec4* colour,
                          const SVec2* uv4, int32_t n);
    void BuildRing(float r0, float r1, float z0, float z1, const SVec4* colour0,
                   const SVec4* colour1, int32_t n);
    void BuildRingTex(float r0, float r1, float z0, float z1, const SVec4* colour0,
                      const SVec4* colour1, const SVec2* uv4, int32_t n);

    // Segments of a ring of n: 3n, or 3 for n = 0.
    static int32_t RingSegments(int32_t n) { return n == 0 ? 3 : 3 * n; }

private:
    void Build(float r0, float r1, float z0, float z1, const SVec4* flat, const SVec4* colour0,
               const SVec4* colour1, const SVec2* uv4, int32_t n);

    SGpObj_Prim* m_prim;
};

// A shape with its own primitive of class Prim.
template <class Prim> class SGpShapeOf : public SGpShape {
public:
    SGpShapeOf() : SGpShape(&prim) {}
    Prim prim;
};

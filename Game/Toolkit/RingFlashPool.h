#pragma once
// Particles of the ring-flash effect and their pool. A particle is a strip of six vertices
// between the effect's centre and a point of its ring; every field is written by the
// effect that takes it (the pool hands out value-initialised records).
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class RingFlashParticle : public SNode {
public:
    SVec4 points[6]; // x and y: the strip relative to the ring's centre, before the spin
    float angle;     // direction on the ring, turns
    int32_t life;    // frames the particle lives
    int32_t age;     // frames lived so far
    int32_t level;   // index into the effect's table of peak intensities
};

// The effect's pool: its INIT makes it 20 slots. Deleting a taken particle gives its slot
// back and unlinks it from the effect's list; the memory stays in the pool.
class RingFlashPool : public ObjPool<RingFlashParticle> {};

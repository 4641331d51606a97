#pragma once
// The light rays of the stage boss's defeat: pooled records on the barrier's ray list.
// A ray is one triangle from the boss out to a far edge that lengthens and widens over
// its short life. Deleting a record unlinks it and gives its slot back to the pool.
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class RayRecordBase : public SNode {
public:
    RayRecordBase() : orientation(SMatrix::FromPreset(1)) {}

    // Filled by the barrier when it takes the record.
    int32_t life;
    int32_t age;
    float length0, length1;
    float width0, width1;
    float roll; // turn about Z
    float tilt; // turn about Y
    float lengthRate, widthRate;
    SMatrix orientation;
};

// What the pool hands out and takes back on deletion.
using RayRecord = ObjPoolElem<RayRecordBase>;
using RayPool = ObjPool<RayRecordBase>;

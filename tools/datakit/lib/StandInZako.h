#pragma once
// The stand-in small-enemy models as the enemy tables ask for them: a node for every
// model frame a type's row names (body circles, muzzles, water and explosion frames), a
// looping motion 0 for the types that have an animation clock, and half-extents that,
// with the type's draw scale and its model's load scale, cover the type's extent on
// screen.
#include <cstdint>

struct StandInZakoModel {
    int32_t nodes;
    int32_t frames; // motion length; 0: no motion
    float hx, hy, hz;
};

StandInZakoModel StandInZakoModelOf(int32_t type);

#pragma once
// Direction helpers of the effects; angles in turns.
#include "Vrek/Graphic/SVec.h"

// A random direction from three RandSigned draws; (1, 0, 0) when they nearly cancel.
void RandomUnitVector(SVec3* out);
// The spherical blend of unit vectors a and b at t, angle being the one between them (in
// turns). Where that angle has no sine (a and b parallel) the blend is linear.
void SlerpVec3(SVec3* out, const SVec3* a, const SVec3* b, float t, float angle);
// The angle between two unit vectors in turns (0 to 0.5).
float AngleBetween(const SVec3* a, const SVec3* b);

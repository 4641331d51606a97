#pragma once
// Unit quaternions (x, y, z, w; w last) for the map and effect code: built from Euler angles
// and turned into rotation matrices in the row-vector convention.
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

// The quaternion of yaw (about y), pitch (about x) and roll (about z), in radians, from
// their half-angle sines and cosines.
void QuatFromEuler(SVec4* out, float yaw, float pitch, float roll);
// The rotation matrix of a unit quaternion: all sixteen entries written, a zero
// translation row and m44 = 1.
void QuatToMatrix(SMatrix* out, const SVec4* q);

#pragma once
// A 3-D point brought onto the play field as the camera of a draw priority sees it.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

// out = (k x, k y, 0) with k = D / (D + z), D the priority's camera distance; w is left
// as it was. Returns out.
SVec4* ProjectPerspective(int32_t priority, const SVec4* point, SVec4* out);

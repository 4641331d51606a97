#pragma once
// Eight-way movement and the clamp to the play field that a player's ship keeps to: the
// view margin of the play state on either side, 64 pixels below the top edge and 32
// above the bottom one.
#include <cstdint>

// dx and dy are -1, 0 or 1 (others count as their sign); diagonals keep the speed.
void MoveEightWay(float* x, float* y, int32_t dx, int32_t dy, float speed);
void MoveInPlayField(float* x, float* y, int32_t dx, int32_t dy, float speed);
// Outside that rectangle shrunk by extra on every side; the border is inside.
bool IsOutsidePlayField(float x, float y, float extra);

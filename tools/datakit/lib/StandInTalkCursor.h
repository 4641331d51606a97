#pragma once
// Where the talk window's key cursor lies on the talk texture "common/k3_eventdemo", shared
// by its painted cell and the animation that cuts it: an arrow pointing down, in the
// texture's free column right of the window pieces, bobbing a few pixels as the key wait
// runs.
#include "Game/Core/EventMan.h"
#include "tools/datakit/lib/Canvas.h"

#include <cstdint>

// The cell after the game's own cells of the texture.
inline constexpr int32_t kTalkKeyCursorIndex = kTalkCellCount;
inline constexpr KitRect kTalkKeyCursorCell{484, 4, 20, 16};
// The animation's two frames: the arrow, then the arrow this far lower, each this long.
inline constexpr int16_t kTalkKeyCursorDrop = 3;
inline constexpr int16_t kTalkKeyCursorFrames = 20;

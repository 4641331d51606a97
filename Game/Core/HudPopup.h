#pragma once
// A multiplier popup of the HUD: a node of the HUD's popup list that owns its sprite
// request, with its frame counter and its phase (0 pulsing, 1 fading).
#include "Game/Core/SpriteOwner.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class HudPopup : public SpriteOwner<SNode> {
public:
    int32_t counter = 0;
    int32_t phase = 0;
};

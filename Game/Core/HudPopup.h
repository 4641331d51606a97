#pragma once
// A multiplier popup of the HUD: a node of the HUD's popup list that owns its sprite
// request.
#include "Game/Core/SpriteOwner.h"
#include "Vrek/Kernel/SNode.h"

class HudPopup : public SpriteOwner<SNode> {};

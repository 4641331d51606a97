#pragma once
// A record of the HUD's sprite list, a node of that list while it is in use.
#include "Vrek/Kernel/SNode.h"

class HudSprite : public SNode {
public:
    HudSprite() = default;
    ~HudSprite() override = default;
};

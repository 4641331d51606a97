#pragma once
// A multiplier popup of the HUD: a node of the HUD's popup list that owns its sprite
// request.
#include "Game/Core/OwnedPtr.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SNode.h"

class HudPopup : public SNode {
public:
    HudPopup() = default;
    ~HudPopup() override { DeleteOwned(sprite); }

    PrimEntryA* sprite = nullptr;
};

#pragma once
// A player shot: a collision node of its own, with the sprite request it draws through
// and one further owned object; both go with the shot.
#include "Game/Core/OwnedPtr.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpPrimPool.h"

class PShot : public HitCircle {
public:
    PShot() = default;
    ~PShot() override {
        DeleteOwned(sprite);
        DeleteOwned(owned);
    }

    PrimEntryA* sprite = nullptr;
    SNode* owned = nullptr;
};

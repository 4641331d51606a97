#pragma once
// An item: a collision node that owns the sprite request it draws through.
#include "Game/Core/OwnedPtr.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpPrimPool.h"

class Item : public HitCircle {
public:
    Item() = default;
    ~Item() override { DeleteOwned(sprite); }

    PrimEntryA* sprite = nullptr;
};

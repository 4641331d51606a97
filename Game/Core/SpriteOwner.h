#pragma once
// The many pooled records that draw through one sprite request of a sprite batch: the
// request is null until the spawn routine stores it, and goes back to its own pool when
// the record is deleted.
#include "Game/Core/OwnedPtr.h"
#include "Vrek/Graphic/SGpPrimPool.h"

template <class Base> class SpriteOwner : public Base {
public:
    ~SpriteOwner() override { DeleteOwned(sprite); }

    PrimEntryA* sprite = nullptr;
};

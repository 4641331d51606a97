#pragma once
// An oni: a collision node that owns the sprite request it draws through.
#include "Game/Core/OwnedPtr.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpPrimPool.h"

class Oni : public HitCircle {
public:
    Oni() = default;
    ~Oni() override { DeleteOwned(sprite); }

    PrimEntryA* sprite = nullptr;
};

#pragma once
// A player shot: a collision node of its own, with the sprite request it draws through
// and one further owned object; both go with the shot.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/HitCircle.h"

class PShot : public SpriteOwner<HitCircle> {
public:
    ~PShot() override { DeleteOwned(owned); }

    SNode* owned = nullptr;
};

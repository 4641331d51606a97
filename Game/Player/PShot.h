#pragma once
// A player shot: a collision node of its own (with the shot type the collision pass
// reads), the sprite request it draws through and one further owned object; both go with
// the shot.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/PlayerShotNode.h"

class PShot : public SpriteOwner<PlayerShotNode> {
public:
    ~PShot() override { DeleteOwned(owned); }

    SNode* owned = nullptr;
};

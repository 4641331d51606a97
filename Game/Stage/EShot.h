#pragma once
// An enemy shot: a node of the manager's list of live shots, with an embedded collision
// node and the sprite request that the manager's fire routine gives it. Deleting it
// deletes the sprite, and the list node and the collision node leave their lists.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Kernel/SNode.h"

class EShot : public SpriteOwner<SNode> {
public:
    HitCircle hit;
};

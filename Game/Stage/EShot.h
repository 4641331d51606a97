#pragma once
// An enemy shot: a node of the manager's list of live shots, with an embedded collision
// node and the sprite request that the manager's fire routine gives it.
#include "Game/Core/OwnedPtr.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SNode.h"

class EShot : public SNode {
public:
    EShot() = default;
    // The sprite first; the list node unlinks itself and the collision node leaves its
    // group as the members go.
    ~EShot() override { DeleteOwned(sprite); }

    HitCircle hit;
    PrimEntryA* sprite = nullptr;
};

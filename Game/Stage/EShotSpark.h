#pragma once
// The flash an enemy shot leaves where a hit cancels it: a node of the manager's spark
// list that owns its sprite request.
#include "Game/Core/OwnedPtr.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SNode.h"

class EShotSpark : public SNode {
public:
    EShotSpark() = default;
    ~EShotSpark() override { DeleteOwned(sprite); }

    PrimEntryA* sprite = nullptr;
};

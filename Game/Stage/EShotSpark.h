#pragma once
// The flash an enemy shot leaves where a hit cancels it: a node of the manager's spark
// list that owns its sprite request.
#include "Game/Core/SpriteOwner.h"
#include "Vrek/Kernel/SNode.h"

class EShotSpark : public SpriteOwner<SNode> {};

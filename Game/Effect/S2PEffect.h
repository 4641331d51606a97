#pragma once
// A record of the pooled 2D effect manager, a node of its list of live effects.
#include "Vrek/Kernel/SNode.h"

class S2PEffect : public SNode {
public:
    S2PEffect() = default;
    ~S2PEffect() override = default;
};

#pragma once
// A node of the global trail pool.
#include "Vrek/Kernel/SNode.h"

class TrailNode : public SNode {
public:
    TrailNode() = default;
    ~TrailNode() override = default;
};

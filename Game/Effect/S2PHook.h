#pragma once
// A draw hook registered with the pooled 2D effect manager, a node of its hook list.
#include "Vrek/Kernel/SNode.h"

class S2PHook : public SNode {
public:
    S2PHook() = default;
    ~S2PHook() override = default;
};

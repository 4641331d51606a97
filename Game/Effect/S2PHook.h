#pragma once
// A draw hook registered with the pooled 2D effect manager, a node of its hook list: its
// per-frame callback runs in the manager's END before the effects (a hook resets the
// primitives its effects write), its draw callback in the manager's DRAW (it enters them).
#include "Vrek/Kernel/SNode.h"

class S2PHook;
using S2PHookFn = void (*)(S2PHook* hook);

class S2PHook : public SNode {
public:
    S2PHook() = default;
    ~S2PHook() override = default;

    S2PHookFn perFrame = nullptr;
    S2PHookFn draw = nullptr;
    void* user = nullptr; // for the callbacks
};

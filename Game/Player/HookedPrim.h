#pragma once
// A primitive that pooled 2D effects write into: a hook of the effect manager empties it
// every frame before the effects write, and enters it, after its texture, where it is
// drawn. Nothing is entered while it is empty. Without a manager, or with its hook pool
// full, the primitive is never drawn.
#include <cstdint>

class S2PHook;
class SGpObj_Prim;
class SRsc;

class HookedPrim {
public:
    struct Look {
        SRsc** image; // texture 0 of this image resource
        int32_t priority;
        bool depthOff;      // no depth test or writes, the priority's depth state after
        bool identityWorld; // the identity world transform before the primitive
    };

    HookedPrim() = default;
    HookedPrim(const HookedPrim&) = delete;
    HookedPrim& operator=(const HookedPrim&) = delete;
    ~HookedPrim() { Remove(); }

    // Registers the hook (a registered one first goes).
    void Add(SGpObj_Prim* prim, const Look& look);
    void Remove();

private:
    static void Reset(S2PHook* hook);
    static void Enter(S2PHook* hook);

    SGpObj_Prim* m_prim = nullptr;
    Look m_look{};
    S2PHook* m_hook = nullptr;
};

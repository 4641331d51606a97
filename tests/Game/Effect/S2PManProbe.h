#pragma once
// What tests read of the pooled 2D effect manager: its live effects and hooks, the hook
// pool and the loose vertices it draws.
#include "Game/Effect/S2PMan.h"

class S2PManProbe {
public:
    explicit S2PManProbe(S2PMan& man) : m_man(man) {}
    LivePool<S2PEffect>& Effects() { return m_man.m_effects; }
    LivePool<S2PHook>& Hooks() { return m_man.m_hooks; }
    ObjPool<S2PHook>& HookPool() { return m_man.m_hooks.Pool(); }
    SGpObj_PrimD& LooseVertices() { return m_man.m_vertices; }

private:
    S2PMan& m_man;
};

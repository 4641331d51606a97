#pragma once
// The pooled 2D effect manager, a persistent process on the Game's layer 7: the pools of
// its effects and draw hooks with their lists, and the primitives the effects write.
#include "Game/Effect/S2PEffect.h"
#include "Game/Effect/S2PHook.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class S2PMan : public SProc {
public:
    static constexpr int32_t kEffectCapacity = 2048;
    static constexpr int32_t kHookCapacity = 128;

    S2PMan();
    ~S2PMan() override;

    void HandleInit(int32_t arg) override;

    // The instance while one exists.
    static S2PMan* Instance() { return s_instance; }

    LivePool<S2PEffect>& Effects() { return m_effects; }
    LivePool<S2PHook>& Hooks() { return m_hooks; }
    ObjPool<S2PEffect>& EffectPool() { return m_effects.Pool(); }
    ObjPool<S2PHook>& HookPool() { return m_hooks.Pool(); }

private:
    LivePool<S2PEffect> m_effects;
    LivePool<S2PHook> m_hooks;
    SGpObj_PrimDTQuad m_quads;
    SGpObj_PrimD m_vertices;

    static S2PMan* s_instance;
};

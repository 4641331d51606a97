#pragma once
// The pooled 2D effect manager, a persistent process on the Game's layer 7: fixed pools of
// callback-driven effects and of draw hooks, each beside its list, and the two primitives
// the built-in kinds write. END runs every hook's per-frame callback, then every effect's
// update and draw callbacks in spawn order (never in the continue countdown); DRAW runs the
// hooks' draw callbacks and enters the loose vertices at priority 16. So what END writes
// is entered by the next frame's DRAW.
//
// Two kinds are built in: the beam, a quad of the manager's own quad primitive that flies
// along its angle, narrows and fades, and the parametric quad, placed by scale, rotation
// and translation into a primitive its caller owns, resets and enters.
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
    static constexpr int32_t kBeamQuads = 256;
    static constexpr int32_t kLooseVertices = 3072;

    S2PMan();
    ~S2PMan() override;

    void HandleInit(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t arg) override;

    // The instance while one exists.
    static S2PMan* Instance() { return s_instance; }

    // A record at the tail of the effect list with the callbacks and owner set (lifecycle
    // phase 0 delivered); null when the pool is full.
    S2PEffect* Spawn(S2PLifecycleFn lifecycle, S2PEffectFn update, S2PEffectFn draw,
                     const void* owner);
    S2PEffect* SpawnAndStart(S2PLifecycleFn lifecycle, S2PEffectFn update, S2PEffectFn draw,
                             const void* owner);
    // A started beam: it holds its width and speed for the first quarter of its life, then
    // narrows, slows and fades; its height shrinks over the whole life from about ten
    // times its half width. life is in frames (truncated), angle in turns.
    S2PEffect* SpawnBeam(float x, float y, float angle, float speed, float life,
                         uintptr_t callerValue, const void* owner);
    // A started parametric quad drawn into target life - 1 times; update (may be null) may
    // change the block every frame before the quad is placed.
    S2PEffect* SpawnQuad(const S2PQuadParams* params, SGpObj_Prim* target, float life,
                         S2PEffectFn update, const void* owner);
    // A started effect of the caller's own callbacks with the block copied, no target.
    S2PEffect* SpawnCustom(const uint32_t* block, float life, S2PEffectFn update, S2PEffectFn draw,
                           const void* owner);
    // Destroy effects (no lifecycle callback); hooks stay.
    void KillAll();
    void KillByOwner(const void* owner);
    // A hook at the tail of the hook list; null when the pool is full.
    S2PHook* AddHook(S2PHookFn perFrame, S2PHookFn draw, void* user);
    // Destroys the hook when it is registered; anything else is left alone.
    void RemoveHook(S2PHook* hook);

    ObjPool<S2PEffect>& EffectPool() { return m_effects.Pool(); }
    SGpObj_PrimDTQuad& BeamQuads() { return m_quads; }

private:
    friend class S2PManProbe;

    static void ResetBeamQuads(S2PHook* hook);
    static void DrawBeamQuads(S2PHook* hook);

    LivePool<S2PEffect> m_effects;
    LivePool<S2PHook> m_hooks;
    SGpObj_PrimDTQuad m_quads;
    SGpObj_PrimD m_vertices;

    static S2PMan* s_instance;
};

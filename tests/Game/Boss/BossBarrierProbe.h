#pragma once
// What tests read of a boss's barrier beyond what the game asks of it: its state and step,
// scale and owner, rings and shell pieces, the impact shell, which frame it draws, the glow
// and flash quad, and the light rays.
#include "Game/Boss/BossBarrier.h"

class BossBarrierProbe {
public:
    explicit BossBarrierProbe(BossBarrier& barrier) : m_barrier(barrier) {}
    int32_t GetState() const { return m_barrier.m_state; }
    int32_t GetSubStep() const { return m_barrier.m_subStep; }
    float GetScale() const { return m_barrier.m_scale; }
    BossBase* GetOwner() const { return m_barrier.m_owner; }
    float GetRingLevel() const { return m_barrier.m_ringLevel; }
    int32_t GetLitPieces() const { return m_barrier.m_litPieces; }
    bool IsRippleRunning() const { return m_barrier.m_rippleRunning != 0; }
    float GetPieceOpacity(int32_t i) const { return m_barrier.m_pieceBlends[i].GetFactor(); }
    float GetImpactTime() const { return m_barrier.m_impactClock.GetTime(); }
    bool IsShellDrawn() const { return m_barrier.m_drawnFrame == &m_barrier.m_shellRoot; }
    bool IsImpactDrawn() const { return m_barrier.m_drawnFrame == &m_barrier.m_impactRoot; }
    bool IsFrameDrawn() const { return m_barrier.m_drawnFrame != nullptr; }
    bool IsGlowShown() const { return m_barrier.m_glowShown != 0; }
    bool IsQuadShown() const { return m_barrier.m_quadShown != 0; }
    const SList& GetRayList() const { return m_barrier.m_rayList; }
    RayPool& GetRayPool() { return m_barrier.m_rayPool; }
    SGpObj_PrimDTri& GetRayTriangles() { return m_barrier.m_rayTris; }

private:
    BossBarrier& m_barrier;
};

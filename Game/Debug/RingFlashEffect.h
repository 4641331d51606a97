#pragma once
// A burst of light rays: now and then four spikes from the centre to a circle of radius
// 120, one around each quarter turn, that brighten and fade over their random lives while
// the burst slowly turns; lit at the centre, dark where they meet the circle. The peaks
// of the levels and the fading are Game/Toolkit/RayFade.h's.
#include "Game/Toolkit/RingFlashPool.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class RingFlashEffect : public SProc {
public:
    static constexpr int32_t kRays = 20, kRayVertices = 6;
    static constexpr float kRadius = 120.0f;
    static constexpr float kBurstChance = 0.1f;
    static constexpr float kSpin = 0.0027777778f; // turns a frame of age

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleBegin(int32_t) override {}
    void HandleEnd(int32_t) override {}
    void HandleDispose(int32_t) override {}

    // Four rays of a level around the quarters, as many as the pool still has.
    void Burst(int32_t level);
    // Ages every ray, removes those whose life is over and writes the others' strips.
    void UpdateRays();

private:
    friend class RingFlashEffectProbe;

    SGpObj_PrimD m_prim;
    RingFlashPool m_pool;
    SList m_rays;
};

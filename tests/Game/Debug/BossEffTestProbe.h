#pragma once
// What tests read of the barrier effect viewer beyond what the game asks of it: its step,
// reveal, pause, controls, blends, frames and flash.
#include "Game/Debug/BossEffTest.h"

class BossEffTestProbe {
public:
    explicit BossEffTestProbe(BossEffTest& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    int32_t GetCounter() const { return m_t.m_counter; }
    uint8_t IsGrowing() const { return m_t.m_growing; }
    uint8_t IsPaused() const { return m_t.m_paused; }
    float GetBossTime() const { return m_t.m_bossTime; }
    const ViewerControls& Controls() const { return m_t.m_controls; }
    const SVec4& SecondAngles() const { return m_t.m_secondAngles; }
    const SGpObj_Blend& BlendA() const { return m_t.m_blendA; }
    const SGpObj_Blend& BarrierBlend(int32_t i) const { return m_t.m_barrierBlends[i]; }
    SGpFrame& FrameA() { return m_t.m_frameA; }
    SGpFrame& FrameB() { return m_t.m_frameB; }
    SGpFrame& FrameC() { return m_t.m_frameC; }
    const SGpMotionTime& ClockA() const { return m_t.m_clockA; }
    PrimEntryA* FlashSprite() const { return m_t.m_flashSprite; }
    RingFlashEffect* Rays() const { return m_t.m_rays; }

private:
    BossEffTest& m_t;
};

/*
 * Wraps a Boss12 by reference and hands out its inner state, so a test can compare pattern,
 * movement, aim and flags after an update without the boss offering getters for them. Values are
 * read at the time of the call, so a test that wants a before and an after must read twice. The
 * node, chain, motion and model come back as pointers to the boss's own members, and a change made
 * through them changes the boss. The probe owns nothing and must not outlive its boss.
 */
#pragma once
// What tests read of the second boss beyond what the game asks of it: its pattern state,
// movement, aim, parts and effects.
#include "Game/Boss/Boss12.h"

class Boss12Probe {
public:
    explicit Boss12Probe(Boss12& boss) : m_boss(boss) {}
    int32_t GetPhase() const { return m_boss.m_phase; }
    int32_t GetPattern() const { return m_boss.m_pattern; }
    int32_t GetStep() const { return m_boss.m_step; }
    int32_t GetRepeat() const { return m_boss.m_repeat; }
    int32_t GetPatternFrame() const { return m_boss.m_patternFrame; }
    int32_t GetSide() const { return m_boss.m_side; }
    int32_t GetDuration() const { return m_boss.m_duration; }
    float GetFacing() const { return m_boss.m_facing; }
    float GetFacingTarget() const { return m_boss.m_facingTarget; }
    // Sets both angles in one call so that the next UpdateFacing starts from a known pair.
    void SetFacingAngles(float facing, float target) {
        m_boss.m_facing = facing;
        m_boss.m_facingTarget = target;
    }
    float GetAmpX() const { return m_boss.m_ampX; }
    float GetRadius() const { return m_boss.m_radius; }
    bool IsRingAllowed() const { return m_boss.m_ringAllowed != 0; }
    int32_t GetRingWaves() const { return m_boss.m_ringWaves; }
    int32_t GetTargetPlayer() const { return m_boss.m_targetPlayer; }
    int32_t GetSpiralStart() const { return m_boss.m_spiralStart; }
    const SVec4& GetHome() const { return m_boss.m_home; }
    const SVec4& GetAim() const { return m_boss.m_aim; }
    const SVec2& GetMoveTarget() const { return m_boss.m_moveTarget; }
    bool IsShown() const { return m_boss.m_shown != 0; }
    bool IsMotionRunning() const { return m_boss.m_motionRunning != 0; }
    HitCircle* GetHit() { return &m_boss.m_hit; }
    Boss12Fx* GetFx() { return &m_boss.m_fx; }
    MotionPlayer* GetMotion() { return &m_boss.m_motion; }
    SGpObj_Model* GetModel() { return &m_boss.m_model; }

private:
    Boss12& m_boss;
};

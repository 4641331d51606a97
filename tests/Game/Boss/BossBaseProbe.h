#pragma once
// What tests read of a boss beyond what the game asks of it: its phases and drops, the
// defeat, the time limit and escape, its target, the damage over time, the counter-fire and
// the shield.
#include "Game/Boss/BossBase.h"

class BossBaseProbe {
public:
    explicit BossBaseProbe(const BossBase& boss) : m_boss(boss) {}
    int32_t GetPhaseCount() const { return m_boss.m_phaseCount; }
    int32_t GetDropIndex() const { return m_boss.m_dropIndex; }
    bool IsDefeated() const { return m_boss.m_defeated != 0; }
    bool KilledAtMaxMultiplier() const { return m_boss.m_killedAtMaxMultiplier != 0; }
    int32_t GetTimeLimit() const { return m_boss.m_timeLimit; }
    bool IsEscapeArmed() const { return m_boss.m_escapeArmed != 0; }
    int32_t GetTarget() const { return m_boss.m_target; }
    bool HasTarget() const { return m_boss.m_hasTarget != 0; }
    bool IsDamageOverTimeActive() const { return m_boss.m_dotActive != 0; }
    int32_t GetDamageOverTimeLeft() const { return m_boss.m_dotFramesLeft; }
    int32_t GetVolleyCount() const { return m_boss.m_volleyCount; }
    bool IsStreakActive() const { return m_boss.m_streakActive != 0; }
    BBarrier* GetShield() const { return m_boss.m_shield; }

private:
    const BossBase& m_boss;
};

#pragma once
// What tests read of the mid-boss's aiming parts beyond what the game asks of them: the
// turret's aim and target, and the point the spreader aims at.
#include "Game/Boss/Boss11Part.h"

class Boss11TurretProbe {
public:
    explicit Boss11TurretProbe(const Boss11::Turret& turret) : m_turret(turret) {}
    float GetAimAngle() const { return m_turret.m_aimAngle; }
    int32_t GetTarget() const { return m_turret.m_target; }
    const SVec4& GetTargetPos() const { return m_turret.m_targetPos; }

private:
    const Boss11::Turret& m_turret;
};

class Boss11SpreaderProbe {
public:
    explicit Boss11SpreaderProbe(const Boss11::Spreader& spreader) : m_spreader(spreader) {}
    const SVec4& GetTargetPos() const { return m_spreader.m_targetPos; }

private:
    const Boss11::Spreader& m_spreader;
};

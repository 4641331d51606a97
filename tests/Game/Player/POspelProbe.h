#pragma once
// What tests read of OSPEL: the target angle, the options and the bomb's child set.
#include "Game/Player/POspel.h"

class POspelProbe {
public:
    explicit POspelProbe(POspel& c) : m_c(c) {}
    float GetTargetAngle() const { return m_c.m_targetAngle; }
    OspelOption* GetOption(int32_t i) const { return i == 0 ? m_c.m_optionA : m_c.m_optionB; }
    ChildSet64* GetBombSet() { return &m_c.m_setB; }

private:
    POspel& m_c;
};

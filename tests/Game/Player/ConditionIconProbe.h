#pragma once
// What tests read of the condition icon: kind, timer, opacity, cell and quad.
#include "Game/Player/ConditionIcon.h"

class ConditionIconProbe {
public:
    explicit ConditionIconProbe(ConditionIcon& c) : m_c(c) {}
    int32_t GetKind() const { return m_c.m_kind; }
    int32_t GetTimer() const { return m_c.m_timer; }
    float GetOpacity() const { return m_c.m_opacity; }
    const SGpCell* GetCell() const { return m_c.m_cell; }
    SGpObj_PrimDTQuad* GetQuad() { return &m_c.m_quad; }

private:
    ConditionIcon& m_c;
};

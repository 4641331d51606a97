#pragma once
// What tests read of a score popup: kind, age, colour and label.
#include "Game/Player/ScorePopup.h"

class ScorePopupProbe {
public:
    explicit ScorePopupProbe(ScorePopup& c) : m_c(c) {}
    int32_t GetKind() const { return m_c.m_kind; }
    int32_t GetAge() const { return m_c.m_age; }
    const SVec4& GetColour() const { return m_c.m_colour; }
    TextLabel* GetLabel() { return &m_c.m_label; }

private:
    ScorePopup& m_c;
};

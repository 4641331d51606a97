#pragma once
// What tests read of the select test beyond what the game asks of it: its row and choices.
#include "Game/Debug/SelectTest.h"

class SelectTestProbe {
public:
    explicit SelectTestProbe(const SelectTest& t) : m_t(t) {}
    int32_t GetRow() const { return m_t.m_row; }
    int32_t GetCharacter(int32_t side) const { return side ? m_t.m_char2 : m_t.m_char1; }
    int32_t GetType(int32_t side) const { return side ? m_t.m_type2 : m_t.m_type1; }

private:
    const SelectTest& m_t;
};

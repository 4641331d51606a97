#pragma once
// What tests read of a push stack: how many entries it holds.
#include "Vrek/Graphic/SGpObj_Push.h"

template <class T> class SGpStackProbe {
public:
    explicit SGpStackProbe(const SGpStack<T>& stack) : m_stack(stack) {}
    int32_t Depth() const { return int32_t(m_stack.m_top - m_stack.m_entries); }

private:
    const SGpStack<T>& m_stack;
};

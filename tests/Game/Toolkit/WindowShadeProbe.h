#pragma once
// What tests read of a window shade: its colour and strip.
#include "Game/Toolkit/WindowShade.h"

class WindowShadeProbe {
public:
    explicit WindowShadeProbe(const WindowShade& s) : m_s(s) {}
    const SVec4& GetColor() const { return m_s.m_color; }
    const SGpObj_PrimD& GetPrim() const { return m_s.m_prim; }

private:
    const WindowShade& m_s;
};

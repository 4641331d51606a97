#pragma once
// What tests read of a window border: its alpha, brightness, colours and strips.
#include "Game/Toolkit/WindowBorder.h"

class WindowBorderProbe {
public:
    explicit WindowBorderProbe(const WindowBorder& b) : m_b(b) {}
    float GetAlpha() const { return m_b.m_alpha; }
    float GetScale() const { return m_b.m_scale; }
    const SVec4& GetInnerColor() const { return m_b.m_inner; }
    const SVec4& GetOuterColor() const { return m_b.m_outer; }
    const SGpObj_PrimD& GetPrim() const { return m_b.m_prim; }

private:
    const WindowBorder& m_b;
};

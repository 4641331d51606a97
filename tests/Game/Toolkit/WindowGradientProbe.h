#pragma once
// What tests read of a window body: its weights, vertex colours and strip.
#include "Game/Toolkit/WindowGradient.h"

class WindowGradientProbe {
public:
    explicit WindowGradientProbe(const WindowGradient& g) : m_g(g) {}
    float GetWeight(int32_t i) const { return m_g.m_weights[i]; }
    const SVec4& GetVertexColor(int32_t i) const { return m_g.m_colors[i]; }
    const SGpObj_PrimD& GetPrim() const { return m_g.m_prim; }

private:
    const WindowGradient& m_g;
};

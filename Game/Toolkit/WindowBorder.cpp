/*
 * Rebuilds the border's vertices from the animated rectangle of the base class. Colours are stored
 * as given; alpha and brightness are applied in Build, so a change shows after the next one.
 */
#include "Game/Toolkit/WindowBorder.h"

WindowBorder::WindowBorder() : m_alpha(1), m_scale(1), m_inner(1, 1, 1, 1), m_outer(0, 0, 1, 1) {
    m_prim.AllocVertices(kVertices);
}

void WindowBorder::SetColors(const SVec4* inner, const SVec4* outer) {
    m_inner = *inner;
    m_outer = *outer;
}

void WindowBorder::SetColorsRGBA(uint32_t inner, uint32_t outer) {
    m_inner = WindowColorFromRGBA(inner);
    m_outer = WindowColorFromRGBA(outer);
}

void WindowBorder::Build() {
    // Scale 0.5 halves each channel; scale 1.5 keeps it and adds 0.5, so 0.2 becomes 0.7.
    float m = m_scale, add = 0;
    if (m_scale > 1) {
        m = 1;
        add = m_scale - 1;
    }
    // Stepped ahead of the alpha test, so the animation goes on while the border is invisible, and
    // the height test sees this frame's size.
    Animate();
    const SVec4 core(m * m_inner.x + add, m * m_inner.y + add, m * m_inner.z + add,
                     m_inner.w * m_alpha);
    const SVec4 glow(m * m_outer.x + add, m * m_outer.y + add, m * m_outer.z + add,
                     m_outer.w * m_alpha);
    m_prim.SetCursor(0, 0);
    if (!(m_alpha > 0)) {
        m_prim.SetDrawCount(0);
        return;
    }
    if (m_h == 0) {
        BuildBars(&core, &glow, &m_prim);
        m_prim.SetDrawCount(1);
        return;
    }
    for (int32_t k = 0; k < 7; ++k) {
        const SVec4 a = BandColor(k, core, glow), b = BandColor(k + 1, core, glow);
        BuildRingStrip(&a, &b, k, &m_prim);
    }
    m_prim.SetDrawCount(7);
}

/*
 * Builds the plate as 18 rows and then its fading rim, both from the same shifted position. A new
 * offset or colour shows after the next Update.
 */
#include "Game/Toolkit/WindowShade.h"

WindowShade::WindowShade() : m_color(0.1f, 0.1f, 0.1f, 1), m_offsetX(0), m_offsetY(0) {
    m_prim.AllocVertices(kVertices);
}

void WindowShade::Update() {
    Animate();
    m_prim.SetCursor(0, 0);
    // The plate is built at the offset position, which the frame keeps only for this.
    const float x = m_x, y = m_y;
    m_x = x + m_offsetX;
    m_y = y + m_offsetY;
    const float r = m_effectiveRadius;
    // Grown to band 1, the inner edge of the ring strip below, so plate and rim meet without a
    // gap.
    const float rho = r + m_bands[1];
    const float cxr = m_x + m_w - r, cxl = m_x + r, cyb = m_y + m_h - r, cyt = m_y + r;
    const float* C = CornerCos();
    const float* S = CornerSin();
    auto row = [&](float py, float left, float right) {
        PutRow(&m_prim, py, left, right, &m_color, &m_color);
    };
    for (int32_t i = 8; i >= 0; --i)
        row(cyt - rho * S[i], cxl - rho * C[i], cxr + rho * C[i]);
    for (int32_t i = 0; i <= 8; ++i)
        row(cyb + rho * S[i], cxl - rho * C[i], cxr + rho * C[i]);
    m_prim.ClosePrim();
    const SVec4 clear(m_color.x, m_color.y, m_color.z, 0);
    BuildRingStrip(&clear, &m_color, 0, &m_prim);
    m_prim.SetDrawCount(2);
    // Put back only after the strip, which reads it through OutlinePoint; left shifted, the offset
    // would add up from one Update to the next.
    m_x = x;
    m_y = y;
}

/*
 * Fills the window body in two stages. BuildWeights gives each vertex its place on the diagonal
 * and ApplyColors turns that into colours; Build steps the animation and emits positions with the
 * stored colours. New colours need ApplyColors, and a new target size or requested radius needs
 * BuildWeights before it. The rows of BuildWeights and Build must keep the same order, because
 * weights, colours and vertices match by index.
 */
#include "Game/Toolkit/WindowGradient.h"

WindowGradient::WindowGradient()
    : m_top(90 / 255.0f, 122 / 255.0f, 169 / 255.0f, 1),
      m_bottom(32 / 255.0f, 52 / 255.0f, 102 / 255.0f, 1), m_colors{}, m_weights{} {
    m_prim.AllocVertices(kVertices);
}

void WindowGradient::SetColors(const SVec4* top, const SVec4* bottom) {
    m_top = *top;
    m_bottom = *bottom;
}

void WindowGradient::SetColorsRGBA(uint32_t top, uint32_t bottom) {
    m_top = WindowColorFromRGBA(top);
    m_bottom = WindowColorFromRGBA(bottom);
}

void WindowGradient::BuildWeights() {
    const float W = m_targetW, H = m_targetH, R = m_radius;
    const float* C = CornerCos();
    const float* S = CornerSin();
    const float norm = W * W + H * H;
    int32_t n = 0;
    // Position on the diagonal from the bottom-left corner (0) to the top-right (1); a
    // window of no size has no diagonal and takes the bottom colour.
    auto add = [&](float px, float py) {
        // Heights here count up from the bottom edge. For 300 x 100 the bottom-right corner gets
        // 90000 / 100000 = 0.9 and the top-left 0.1.
        m_weights[n++] = norm != 0 ? (px * W + py * H) / norm : 0;
    };
    // Stops at 1 because row 0 would repeat the first side row at H - R; 8 + 8 + 9 rows make the
    // 25.
    for (int32_t i = 8; i >= 1; --i) {
        const float py = H - (1 - S[i]) * R;
        add((1 - C[i]) * R, py);
        add(W - (1 - C[i]) * R, py);
    }
    for (int32_t j = 0; j < 8; ++j) {
        const float py = H - (R + (H - 2 * R) * static_cast<float>(j) / 8);
        add(0, py);
        add(W, py);
    }
    for (int32_t i = 0; i <= 8; ++i) {
        const float py = (1 - S[i]) * R;
        add((1 - C[i]) * R, py);
        add(W - (1 - C[i]) * R, py);
    }
}

void WindowGradient::ApplyColors() {
    for (int32_t i = 0; i < kVertices; ++i) {
        const float w = m_weights[i];
        // Weight 0 is the bottom colour and 1 the top; alpha is fixed at 1 whatever the colours
        // given.
        m_colors[i] =
            SVec4(m_bottom.x + (m_top.x - m_bottom.x) * w, m_bottom.y + (m_top.y - m_bottom.y) * w,
                  m_bottom.z + (m_top.z - m_bottom.z) * w, 1);
    }
}

void WindowGradient::Build() {
    Animate();
    const float r = m_effectiveRadius;
    const float cxr = m_x + m_w - r, cxl = m_x + r, cyb = m_y + m_h - r, cyt = m_y + r;
    const float* C = CornerCos();
    const float* S = CornerSin();
    m_prim.SetCursor(0, 0);
    int32_t n = 0;
    auto row = [&](float y, float left, float right) {
        PutRow(&m_prim, y, left, right, &m_colors[n], &m_colors[n + 1]);
        n += 2;
    };
    for (int32_t i = 8; i >= 1; --i)
        row(cyt - r * S[i], cxl - r * C[i], cxr + r * C[i]);
    for (int32_t j = 0; j < 8; ++j)
        row(m_y + r + (m_h - 2 * r) * static_cast<float>(j) / 8, m_x, m_x + m_w);
    for (int32_t i = 0; i <= 8; ++i)
        row(cyb + r * S[i], cxl - r * C[i], cxr + r * C[i]);
    m_prim.ClosePrim();
    m_prim.SetDrawCount(1);
}

/*
 * Keeps a rectangle that moves from a start to a target and turns it into outline vertices. The
 * setters fill the start, target and current values; Animate blends them and refreshes the
 * effective radius; OutlinePoint reads the current rectangle and radius, and BuildRingStrip joins
 * two such outlines. Callers therefore animate before they build. The corner tables are shared by
 * all frames and filled once.
 */
#include "Game/Toolkit/WindowFrame.h"

#include "Vrek/Graphic/SMathTurn.h"

namespace {

float g_cornerCos[9];
float g_cornerSin[9];
bool g_cornersFilled = false;

void FillCorners() {
    if (g_cornersFilled) return;
    for (int32_t i = 0; i <= 8; ++i) {
        g_cornerCos[i] = CosTurn(static_cast<float>(i) / 32.0f);
        g_cornerSin[i] = SinTurn(static_cast<float>(i) / 32.0f);
    }
    g_cornersFilled = true;
}

} // namespace

SVec4 WindowColorFromRGBA(uint32_t c) {
    return SVec4(static_cast<float>(c & 0xFF) / 255.0f,
                 static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((c >> 24) & 0xFF) / 255.0f);
}

const float* WindowFrame::CornerCos() {
    FillCorners();
    return g_cornerCos;
}

const float* WindowFrame::CornerSin() {
    FillCorners();
    return g_cornerSin;
}

WindowFrame::WindowFrame()
    : m_x(0), m_y(0), m_startX(0), m_startY(0), m_startW(0), m_startH(0), m_targetX(0),
      m_targetY(0), m_targetW(0), m_targetH(0), m_w(0), m_h(0), m_progress(0), m_speed(0),
      m_radius(10), m_effectiveRadius(10), m_lineWidth(0), m_glowWidth(0), m_bands{} {
    SetLineWidth(2, 1);
    FillCorners();
}

void WindowFrame::SetPosition(float x, float y) {
    // Start and target take the same value, so a pending animation keeps this position while the
    // size goes on changing.
    m_x = m_startX = m_targetX = x;
    m_y = m_startY = m_targetY = y;
}

void WindowFrame::SetSize(float w, float h) {
    m_w = m_startW = m_targetW = w;
    m_h = m_startH = m_targetH = h;
    // Progress 1 makes Animate return at once, which also halts a pending move at its current
    // position.
    m_progress = 1;
    m_speed = 1;
    UpdateCornerRadius();
}

void WindowFrame::UpdateCornerRadius() {
    // With at most 0.4 of a side per corner, a fifth of it or more stays straight: radius 10 on
    // 100 x 20 becomes 8, and a height of 0 gives 0.
    float r = m_radius;
    if (0.4f * m_w < r) r = 0.4f * m_w;
    if (0.4f * m_h < r) r = 0.4f * m_h;
    m_effectiveRadius = r;
}

void WindowFrame::SetLineWidth(float lw, float glow) {
    m_lineWidth = lw;
    m_glowWidth = glow;
    // Offsets fall from outside the outline to inside it. Width 2 and glow 1 give 2.8, 2, 1.4,
    // 0.6, then -0.6, -1.4, -2, -2.8.
    const float half = lw / 2;
    m_bands[0] = half + glow + 0.8f;
    m_bands[1] = half + glow;
    m_bands[2] = half + 0.4f;
    m_bands[3] = half - 0.4f;
    m_bands[4] = -half + 0.4f;
    m_bands[5] = -half - 0.4f;
    m_bands[6] = -half - glow;
    m_bands[7] = -half - glow - 0.8f;
}

// Leaves the start and target position alone, so the next Animate sets x and y from those again,
// over a position given by SetCurrentPosition.
void WindowFrame::ResizeFrom(float w0, float h0, float w1, float h1, float speed) {
    m_w = m_startW = w0;
    m_h = m_startH = h0;
    m_targetW = w1;
    m_targetH = h1;
    m_progress = 0;
    m_speed = speed;
}

void WindowFrame::AnimateTo(float x, float y, float w, float h, float speed) {
    AnimateFromTo(m_x, m_y, m_w, m_h, x, y, w, h, speed);
}

void WindowFrame::AnimateFromTo(float x0, float y0, float w0, float h0, float x1, float y1,
                                float w1, float h1, float speed) {
    m_x = m_startX = x0;
    m_y = m_startY = y0;
    m_w = m_startW = w0;
    m_h = m_startH = h0;
    m_targetX = x1;
    m_targetY = y1;
    m_targetW = w1;
    m_targetH = h1;
    m_progress = 0;
    m_speed = speed;
}

void WindowFrame::Animate() {
    if (!(m_progress < 1)) return;
    // Speed is the share of the way covered per call: 0.25 arrives on the fourth.
    m_progress = m_progress + m_speed;
    if (m_progress >= 1) {
        // The last step copies the target, so no rounding or overshoot remains.
        m_progress = 1;
        m_x = m_targetX;
        m_y = m_targetY;
        m_w = m_targetW;
        m_h = m_targetH;
    } else {
        m_x = m_startX + (m_targetX - m_startX) * m_progress;
        m_y = m_startY + (m_targetY - m_startY) * m_progress;
        m_w = m_startW + (m_targetW - m_startW) * m_progress;
        m_h = m_startH + (m_targetH - m_startH) * m_progress;
    }
    UpdateCornerRadius();
}

SVec2 WindowFrame::OutlinePoint(int32_t i, float d) const {
    const float r = m_effectiveRadius;
    const float cxr = m_x + m_w - r, cxl = m_x + r, cyb = m_y + m_h - r, cyt = m_y + r;
    const float rho = r + d;
    const float* C = CornerCos();
    const float* S = CornerSin();
    const int32_t k = i % 9;
    // Corners run bottom right, bottom left, top left, top right, clockwise on screen. The
    // straight sides come from joining one corner's last point to the next one's first.
    switch ((i / 9) % 4) { // point 36 is point 0 again
    case 0:
        return SVec2(cxr + rho * C[k], cyb + rho * S[k]);
    case 1:
        return SVec2(cxl - rho * S[k], cyb + rho * C[k]);
    case 2:
        return SVec2(cxl - rho * C[k], cyt - rho * S[k]);
    default:
        return SVec2(cxr + rho * S[k], cyt - rho * C[k]);
    }
}

void WindowFrame::BuildRingStrip(const SVec4* a, const SVec4* b, int32_t k,
                                 SGpObj_Prim* prim) const {
    // Alternating between the two outlines gives strip order; k may be 6 at most, as band k + 1 is
    // read.
    for (int32_t i = 0; i < kOutlinePoints; ++i) {
        const SVec2 p = OutlinePoint(i, m_bands[k]);
        PutVertex(prim, a, p.x, p.y);
        const SVec2 q = OutlinePoint(i, m_bands[k + 1]);
        PutVertex(prim, b, q.x, q.y);
    }
    prim->ClosePrim();
}

void WindowFrame::PutVertex(SGpObj_Prim* prim, const SVec4* c, float x, float y) {
    prim->SetColorV(c);
    prim->SetPosition(x, y, 0);
    prim->NextVertex();
}

SVec4 WindowFrame::BandColor(int32_t k, const SVec4& core, const SVec4& glow) {
    if (k == 0 || k == 7) return SVec4(glow.x, glow.y, glow.z, 0);
    if (k == 3 || k == 4) return core;
    return glow;
}

void WindowFrame::BuildBars(const SVec4* inner, const SVec4* outer, SGpObj_Prim* prim) const {
    const float r = m_effectiveRadius;
    for (int32_t k = 0; k < kBands; ++k) {
        const SVec4 c = BandColor(k, *inner, *outer);
        // Rows go from top to bottom, since band 0 is the largest offset: y - 2.8 comes first with
        // the constructor's widths.
        PutRow(prim, m_y - m_bands[k], m_x + r, m_x + m_w - r, &c, &c);
    }
    prim->ClosePrim();
}

/*
 * Treats seven borders as one cursor: size, radius and colours go to all of them, while SetPos can
 * move border 0 alone. Each Update then pulls borders 1 to 6 along in a chain, gives them the
 * current pulse as scale and rebuilds them. SnapTrail drops the lag by putting them where border 0
 * stands.
 */
#include "Game/Toolkit/CursorFrame.h"

#include "Vrek/Graphic/SMathTurn.h"

CursorFrame::CursorFrame() {
    // Copy 1 gets 6/12 = 0.5 and copy 6 gets 1/12; the head's alpha is left alone.
    for (int32_t i = 1; i < kBorders; ++i)
        m_borders[i].SetAlpha(static_cast<float>(kBorders - i) / 12.0f);
}

void CursorFrame::SetPos(float x, float y, int32_t all) {
    for (int32_t i = 0; i < (all ? kBorders : 1); ++i)
        m_borders[i].SetPosition(x, y);
}

void CursorFrame::SetSize(float w, float h) {
    for (WindowBorder& b : m_borders)
        b.SetSize(w, h);
}

void CursorFrame::SetRadius(float r) {
    for (WindowBorder& b : m_borders)
        b.SetCornerRadius(r);
}

void CursorFrame::SetColors(const SVec4* inner, const SVec4* outer) {
    for (WindowBorder& b : m_borders)
        b.SetColors(inner, outer);
}

void CursorFrame::SetColorsRGBA(uint32_t inner, uint32_t outer) {
    const SVec4 i = WindowColorFromRGBA(inner), o = WindowColorFromRGBA(outer);
    SetColors(&i, &o);
}

void CursorFrame::SnapTrail() {
    for (int32_t i = 1; i < kBorders; ++i)
        m_borders[i].SetCurrentPosition(m_borders[0].GetX(), m_borders[0].GetY());
}

float CursorFrame::Pulse() const {
    // Count 0 gives 1.25, 30 gives 1 and 60 gives 0.75.
    return 1 + 0.25f * CosTurn(static_cast<float>(m_counter % kPulseFrames) /
                               static_cast<float>(kPulseFrames));
}

void CursorFrame::Update() {
    const float pulse = Pulse();
    // Each copy covers 30 percent of the way to the one before it, already moved.
    for (int32_t i = 1; i < kBorders; ++i) {
        // Ascending order matters: with the head at x = 100 and the trail at 0, one Update puts
        // copy 1 at 30, copy 2 at 9 and copy 3 at 2.7.
        WindowBorder& b = m_borders[i];
        const WindowBorder& ahead = m_borders[i - 1];
        b.SetScale(pulse);
        b.SetCurrentPosition(0.3f * ahead.GetX() + 0.7f * b.GetX(),
                             0.3f * ahead.GetY() + 0.7f * b.GetY());
        b.Build();
    }
    ++m_counter;
}

void CursorFrame::Entry(int32_t priority) {
    for (WindowBorder& b : m_borders)
        b.Entry(priority);
}

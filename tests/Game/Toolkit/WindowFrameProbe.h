#pragma once
// What tests read of a window frame: its size, where it is heading, its radii and bands.
#include "Game/Toolkit/WindowFrame.h"

class WindowFrameProbe {
public:
    explicit WindowFrameProbe(const WindowFrame& f) : m_f(f) {}
    float GetW() const { return m_f.m_w; }
    float GetH() const { return m_f.m_h; }
    float GetTargetX() const { return m_f.m_targetX; }
    float GetTargetY() const { return m_f.m_targetY; }
    float GetTargetW() const { return m_f.m_targetW; }
    float GetTargetH() const { return m_f.m_targetH; }
    float GetCornerRadius() const { return m_f.m_radius; }
    float GetEffectiveRadius() const { return m_f.m_effectiveRadius; }
    float GetBand(int32_t k) const { return m_f.m_bands[k]; }

private:
    const WindowFrame& m_f;
};

/*
 * Builds a disc as a strip of centre and rim pairs that can be recoloured at the centre later
 * without a rebuild.
 */
#include "Game/Toolkit/GlowDisc.h"

#include <cmath>
#include <numbers>

void GlowDisc::Build(float radius, int32_t segments, const SVec4* centre, const SVec4* rim) {
    const int32_t n = segments > 0 ? 3 * segments : 3;
    // One pair for each rim point plus a closing pair: 4 segments give n = 12 and 26 vertices.
    if (AllocStrips(1, 2 * n + 2) < 0) return;
    SetCursor(0, 0);
    for (int32_t k = 0; k < n; ++k) {
        const float a = -2.0f * std::numbers::pi_v<float> * float(k) / float(n);
        SetPosition(0.0f, 0.0f, 0.0f);
        SetColorV(centre);
        NextVertex();
        SetPosition(radius * std::cos(a), radius * std::sin(a), 0.0f);
        SetColorV(rim);
        NextVertex();
    }
    SetPosition(0.0f, 0.0f, 0.0f);
    SetColorV(centre);
    NextVertex();
    // The closing rim point repeats k = 0 exactly, leaving no rounding gap at the seam.
    SetPosition(radius, 0.0f, 0.0f);
    SetColorV(rim);
    NextVertex();
    SetDrawCount(1);
    m_segments = segments;
}

void GlowDisc::SetCenterColor(const SVec4* centre) {
    const int32_t count = GetVertexCount();
    // Build puts the centre first in each pair, hence the step of 2.
    for (int32_t v = 0; v < count; v += 2) {
        SetCursor(0, v);
        SetColorV(centre);
    }
}

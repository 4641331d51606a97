#pragma once
// What tests read of a glow marker: the matrix its last draw captured.
#include "Game/Effect/EffectMarker.h"

class EffectMarkerProbe {
public:
    explicit EffectMarkerProbe(const EffectMarker& m) : m_m(m) {}
    // For kinds 11 and 12 floats 0..3 are the current point, 4..7 the previous one and 8
    // the sprite size.
    const SMatrix& Captured() const { return m_m.m_matrix; }

private:
    const EffectMarker& m_m;
};

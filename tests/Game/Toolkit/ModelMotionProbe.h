#pragma once
// What tests read of a model motion controller: its speed and whether it cross-fades.
#include "Game/Toolkit/ModelMotion.h"

class ModelMotionProbe {
public:
    explicit ModelMotionProbe(const ModelMotion& m) : m_m(m) {}
    float GetSpeed() const { return m_m.m_speed; }
    uint8_t IsBlending() const { return m_m.m_blending; }

private:
    const ModelMotion& m_m;
};

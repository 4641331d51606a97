#pragma once
// What tests read of a collision circle beyond what the game asks of it: its squared radius.
#include "Game/Stage/HitCircle.h"

class HitCircleProbe {
public:
    explicit HitCircleProbe(const HitCircle& circle) : m_circle(circle) {}
    float GetRadiusSquared() const { return m_circle.m_radiusSquared; }

private:
    const HitCircle& m_circle;
};

/*
 * Counts frames through periods of random length and turns the progress into a sideways sine
 * offset; Setup supplies the ranges that Step draws from.
 */
#include "Game/Effect/TrailNode.h"

#include "Game/Core/RandUnit.h"
#include "Vrek/Graphic/SMathTurn.h"

void TrailNode::Setup(int32_t minPeriod, int32_t periodRange, float minAlong, float alongRange,
                      float minAmplitude, float amplitudeRange) {
    m_minPeriod = minPeriod;
    m_periodRange = periodRange;
    m_minAlong = minAlong;
    m_alongRange = alongRange;
    m_minAmplitude = minAmplitude;
    m_amplitudeRange = amplitudeRange;
    m_amplitude = RandUnit() * amplitudeRange + minAmplitude;
}

void TrailNode::Step(uint8_t randomAlong) {
    // The initial period of 0 ends on the first Step. A period of 30 counts up to 30, a full turn,
    // so the new amplitude starts where the sine is zero.
    if (++m_counter <= m_period) return;
    m_counter = 0;
    ++m_cycles;
    m_period = int32_t(RandUnit() * float(m_periodRange)) + m_minPeriod;
    m_along = randomAlong ? RandUnit() * m_alongRange + m_minAlong : m_minAlong;
    m_amplitude = RandUnit() * m_amplitudeRange + m_minAmplitude;
}

float TrailNode::Offset() const {
    // A period of 0 (before the first one ends) stands at the sine's start.
    if (m_period == 0) return 0.0f;
    return SinTurn(float(m_counter) / float(m_period)) * m_amplitude;
}

#pragma once
// A node of the global trail pool: one point of a beam, wobbling sideways on a sine whose
// period, place along the beam and amplitude are drawn afresh every period. Counter,
// period and along start at 0 until the first period ends.
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class TrailNode : public SNode {
public:
    TrailNode() = default;
    ~TrailNode() override = default;

    // amplitude := RandUnit x amplitude range + minimum amplitude.
    void Setup(int32_t minPeriod, int32_t periodRange, float minAlong, float alongRange,
               float minAmplitude, float amplitudeRange);
    // One frame; at the end of a period draws period, along (with randomAlong, else the
    // minimum) and amplitude, in that order.
    void Step(uint8_t randomAlong);
    float Offset() const;
    float GetAlong() const { return m_along; }
    int32_t GetCycles() const { return m_cycles; }

private:
    friend class TrailNodeProbe;

    int32_t m_counter = 0;
    int32_t m_period = 0;
    int32_t m_minPeriod = 0;
    int32_t m_periodRange = 0;
    float m_along = 0.0f;
    float m_minAlong = 0.0f;
    float m_alongRange = 0.0f;
    float m_amplitude = 0.0f;
    float m_minAmplitude = 0.0f;
    float m_amplitudeRange = 0.0f;
    int32_t m_cycles = 0;
};

#pragma once
// What tests read of a trail node: the amplitude and period of its current swing.
#include "Game/Effect/TrailNode.h"

class TrailNodeProbe {
public:
    explicit TrailNodeProbe(const TrailNode& node) : m_node(node) {}
    float GetAmplitude() const { return m_node.m_amplitude; }
    int32_t GetPeriod() const { return m_node.m_period; }

private:
    const TrailNode& m_node;
};

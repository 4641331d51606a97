#pragma once
// What tests read of a trail beam beyond what the game asks of it: its nodes and hit circles.
#include "Game/Stage/TrailBeam.h"

class TrailBeamProbe {
public:
    explicit TrailBeamProbe(TrailBeam& beam) : m_beam(beam) {}
    int32_t GetNodeCount() const { return m_beam.m_nodeCount; }
    TrailNode* FirstNode() const { return static_cast<TrailNode*>(m_beam.m_nodes.GetHead()); }
    HitCircle& Circle(int32_t i) { return m_beam.m_circles[i]; }
    const SVec4& CirclePosition(int32_t i) const { return m_beam.m_circlePositions[i]; }

private:
    TrailBeam& m_beam;
};

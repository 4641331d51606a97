#pragma once
// What tests read of the sphere viewer beyond what the game asks of it: its phase, controls,
// frame, grid and quads.
#include "Game/Debug/SphereTest.h"

class SphereTestProbe {
public:
    explicit SphereTestProbe(SphereTest& t) : m_t(t) {}
    int32_t GetPhase() const { return m_t.m_phase; }
    uint8_t IsShown() const { return m_t.m_shown; }
    const ViewerControls& Controls() const { return m_t.m_controls; }
    SGpFrame& Frame() { return m_t.m_frame; }
    int32_t GetQuadCount() const { return m_t.m_quadCount; }
    int32_t GetGridPoints() const { return static_cast<int32_t>(m_t.m_cells.size()); }
    const SphereCell& Cell(int32_t i) const { return m_t.m_cells.at(size_t(i)); }
    const SGpObj_PrimDQuadV& Quad(int32_t i) const { return *m_t.m_quads.at(size_t(i)); }
    const SGpObj_PrimDQuadV& BandQuads() const { return m_t.m_bandQuads; }
    const SGpObj_PrimDQuadV& MarkerQuads() const { return m_t.m_markerQuads; }

private:
    SphereTest& m_t;
};

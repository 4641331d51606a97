/*
 * Builds a latitude/longitude sphere in memory and shows it on a frame that the tester can turn
 * and scale. HandleMain goes through three phases on successive calls: build the quads, attach
 * them to the frame, then leave the frame to the viewer controls. The builders work in a fixed
 * order, SizeGrid, FillGrid, FillNeighbours and then WriteCell, each relying on what the one
 * before left in m_cells and the grid sizes. HandleDraw enters the frame only after the attach
 * phase.
 */
#include "Game/Debug/SphereTest.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Kernel/SDebug.h"

#include <cmath>

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;
// More grid points than any sensible division gives: a guard against absurd arguments.
constexpr int32_t kMaxGridSide = 4096;

// Opacity of a latitude row: 1.0 at the south pole to 0.2 at the north.
float RowAlpha(float t) {
    return Lerp(1.0f, 0.2f, t);
}

} // namespace

void SphereTest::HandleInit(int32_t) {
    SetName("SphereTest");
    m_shown = 0;
    m_phase = kBuild;
    m_controls.Reset();
    SetResult(0);
}

void SphereTest::HandleMain(int32_t arg) {
    if (m_phase == kBuild) {
        // Steps of 45 and 30 degrees: 9 by 7 grid points and 8 * 6 = 48 quads.
        BuildSphere(10.0f, 8.0f, 6.0f);
        m_phase = kAttach;
    } else if (m_phase == kAttach) {
        m_shown = 1;
        m_drawnFrame = &m_frame;
        ShowViewerFrame(m_frame);
        // The frame gets plain pointers while m_quads keeps ownership. BuildSphere clears that
        // vector, so running it again after this phase would destroy quads already handed to the
        // frame.
        for (int32_t i = 0; i < m_quadCount; ++i)
            m_frame.Attach(m_quads[size_t(i)].get());
        m_phase = kInteractive;
    } else if (m_phase == kInteractive) {
        m_controls.RunFrame(m_frame, "SPHERE TEST", false);
    }
    SendToChildren(EVENT_MAIN, arg);
}

void SphereTest::HandleDraw(int32_t arg) {
    // m_shown stays 0 until the attach phase, so no frame without its quads is entered for
    // drawing.
    if (m_shown == 1 && m_drawnFrame) m_drawnFrame->EntryPrio(kPrioFieldDepth);
    SendToChildren(EVENT_DRAW, arg);
}

bool SphereTest::SizeGrid(float lonDivisions, float latDivisions) {
    m_lonStep = 360.0f / lonDivisions;
    m_latStep = 180.0f / latDivisions;
    // The extra 1 counts both ends: 8 divisions give 360 / 45 + 1 = 9 columns, with the last at
    // 360 degrees lying on the first. A fractional result is cut down by the conversion below.
    const float lon = (360.0f - 0.0f) / m_lonStep + 1.0f;
    const float lat = (90.0f - -90.0f) / m_latStep + 1.0f;
    // Checked while still in floating point, because converting a NaN or an out-of-range value to
    // an integer is undefined.
    const bool sane = std::isfinite(lon) && std::isfinite(lat) && lon >= 1.0f && lat >= 1.0f &&
                      lon <= float(kMaxGridSide) && lat <= float(kMaxGridSide);
    m_nLon = sane ? int32_t(lon) : 0;
    m_nLat = sane ? int32_t(lat) : 0;
    // Replaces the old grid completely, so no corners of an earlier build survive; a refused size
    // leaves it empty and the fill loops do nothing.
    m_cells.assign(size_t(m_nLon) * size_t(m_nLat), SphereCell{});
    return sane;
}

void SphereTest::FillGrid(float r, bool dump) {
    if (dump) DebugPrintf("############# first Data ###########################\n");
    for (int32_t i = 0; i < m_nLon; ++i)
        for (int32_t j = 0; j < m_nLat; ++j) {
            const float lon = float(i) * m_lonStep;
            const float lat = -90.0f + float(j) * m_latStep;
            const double la = double(lat) * kDegrees, lo = double(lon) * kDegrees;
            // Points are stored longitude by longitude, m_nLat to a column. Y is up and longitude
            // 0 faces +Z: with radius 10, i = 2 and j = 3 mean 90 and 0 degrees, or about (10, 0,
            // 0).
            SVec4& p = m_cells[size_t(i * m_nLat + j)].corners[0];
            p.x = float(double(r) * std::cos(la) * std::sin(lo));
            p.y = float(double(r) * std::sin(la));
            p.z = float(double(r) * std::cos(la) * std::cos(lo));
            if (dump)
                DebugPrintf("i=%05.2f j=%05.2f POS=(%05.2f:%05.2f:%05.2f)\n", double(lon),
                            double(lat), double(p.x), double(p.y), double(p.z));
        }
}

void SphereTest::FillNeighbours(bool dump) {
    if (dump) DebugPrintf("############# second Data ###########################\n");
    // Needs FillGrid first, as it copies corner 0 of the neighbours. The last column and row have
    // no further neighbour and keep zeroes in corners 1 to 3; the repeated 360 degree column
    // closes the sphere without wrapping the index.
    for (int32_t i = 0; i + 1 < m_nLon; ++i)
        for (int32_t j = 0; j + 1 < m_nLat; ++j) {
            SphereCell& c = m_cells[size_t(i * m_nLat + j)];
            c.corners[1] = m_cells[size_t((i + 1) * m_nLat + j)].corners[0];
            c.corners[2] = m_cells[size_t(i * m_nLat + j + 1)].corners[0];
            c.corners[3] = m_cells[size_t((i + 1) * m_nLat + j + 1)].corners[0];
            if (!dump) continue;
            const SVec4* k = c.corners;
            DebugPrintf("i=%02d j=%02d UPLEFT=(%05.2f:%05.2f:%05.2f) "
                        "UPRIGHT=(%05.2f:%05.2f:%05.2f) DOWNLEFT=(%05.2f:%05.2f:%05.2f) "
                        "DOWNRIGHT=(%05.2f:%05.2f:%05.2f)\n",
                        i, j, double(k[0].x), double(k[0].y), double(k[0].z), double(k[1].x),
                        double(k[1].y), double(k[1].z), double(k[2].x), double(k[2].y),
                        double(k[2].z), double(k[3].x), double(k[3].y), double(k[3].z));
        }
}

void SphereTest::WriteCell(SGpObj_Prim& prim, int32_t i, int32_t j) const {
    const SphereCell& c = m_cells[size_t(i * m_nLat + j)];
    const float rows = float(m_nLat - 1);
    // Corners 0 and 1 lie on row j and corners 2 and 3 on row j + 1, so cells that meet at a row
    // give it the same opacity. A cell needs two rows, so the divisor is at least 1.
    const float a0 = RowAlpha(float(j) / rows), a1 = RowAlpha(float(j + 1) / rows);
    const float colours[4][4] = {{1, 1, 1, a0}, {1, 1, 0, a0}, {1, 0, 0, a1}, {0, 1, 0, a1}};
    for (int32_t v = 0; v < 4; ++v) {
        prim.SetColor(colours[v][0], colours[v][1], colours[v][2], colours[v][3]);
        prim.SetPosition(c.corners[v].x, c.corners[v].y, c.corners[v].z);
        prim.NextVertex();
    }
}

void SphereTest::BuildSphere(float r, float lonDivisions, float latDivisions) {
    const bool sane = SizeGrid(lonDivisions, latDivisions);
    FillGrid(r, false);
    FillNeighbours(false);
    // A refused grid has both sides 0, for which the product alone would be 1 and not 0.
    m_quadCount = sane ? (m_nLon - 1) * (m_nLat - 1) : 0;
    m_quads.clear();
    for (int32_t q = 0; q < m_quadCount; ++q)
        m_quads.push_back(std::make_unique<SGpObj_PrimDQuadV>());
    DebugPrintf("############# primitive Data ###########################\n");
    for (int32_t i = 0; i + 1 < m_nLon; ++i)
        for (int32_t j = 0; j + 1 < m_nLat; ++j) {
            // Quads are counted per cell, m_nLat - 1 to a column, while m_cells is counted per
            // point: for i = 2 and j = 3 the quad is 6 * 2 + 3 = 15 and the grid cell 7 * 2 + 3 =
            // 17.
            SGpObj_PrimDQuadV& quad = *m_quads[size_t((m_nLat - 1) * i + j)];
            // A quad that did not get its vertices stays empty and draws nothing.
            if (quad.Alloc(1) != 0) continue;
            quad.SetCursor(0, 0);
            WriteCell(quad, i, j);
        }
}

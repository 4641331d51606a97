// The sphere test's builders that nothing in the program calls: the dumping sphere, the
// point markers and the sphere of equal-height bands.
#include "Game/Debug/SphereTest.h"
#include "Vrek/Kernel/SDebug.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// A cell of the band sphere: corners 0 top-right, 1 top-left, 2 bottom-right,
// 3 bottom-left; top toward +Y, right the larger angle around Y.
struct BandCell {
    // First index the corner, second the axis x, y, z, on a sphere of radius 1 until the vertices
    // are written.
    float c[4][3];
};
// Fixed distance between rows in the work buffer and size of the ring buffer; it holds because
// BuildBandSphere refuses 100 sectors or more.
constexpr int32_t kBandRowCells = 100;
// Stored in the x of an unused pole corner. Real coordinates here stay within -1 to 1, so none can
// be mistaken for it.
constexpr float kPoleMark = 999.0f;

void Put(float (&corner)[3], const double (&p)[3]) {
    for (int32_t k = 0; k < 3; ++k)
        corner[k] = float(p[k]);
}

// The ring at height y: its m points go to the given corner of every cell of a row and,
// one cell back, to the partner corner (the seam closed with point 0).
void RingInto(BandCell* row, int32_t m, const double (*points)[3], int32_t corner,
              int32_t partner) {
    // With m = 4, corner 1 and partner 0, point 1 becomes the top-left of cell 1 and the top-right
    // of cell 0, so neighbours share exactly the same edge.
    for (int32_t c = 0; c < m; ++c) {
        Put(row[c].c[corner], points[c]);
        if (c >= 1) Put(row[c - 1].c[partner], points[c]);
    }
    Put(row[m - 1].c[partner], points[0]);
}

} // namespace

void SphereTest::BuildSphereWithDump(float r, float lonDivisions, float latDivisions) {
    const bool sane = SizeGrid(lonDivisions, latDivisions);
    FillGrid(r, true);
    FillNeighbours(true);
    // The test of sane matters: a refused grid has both sides 0, and (0 - 1) * (0 - 1) would ask
    // for one cell.
    const int32_t cells = sane ? (m_nLon - 1) * (m_nLat - 1) : 0;
    // Alloc returns 0 on success. All cells share this one primitive, whereas BuildSphere makes an
    // object per cell.
    const bool room = cells > 0 && m_markerQuads.Alloc(cells) == 0;
    if (room) m_markerQuads.SetCursor(0, 0);
    DebugPrintf("############# primitive Data ###########################\n");
    if (!room) return;
    for (int32_t i = 0; i + 1 < m_nLon; ++i)
        for (int32_t j = 0; j + 1 < m_nLat; ++j)
            WriteCell(m_markerQuads, i, j);
}

void SphereTest::BuildPointMarkers(float r, float lonDivisions, float latDivisions) {
    SizeGrid(lonDivisions, latDivisions);
    FillGrid(r, false);
    // One marker per grid point, not per cell: 8 by 6 divisions give 9 * 7 = 63. Points at the
    // poles and on the 0/360 degree seam are therefore marked more than once. A refused grid gives
    // 0 and returns here.
    const int32_t points = m_nLon * m_nLat;
    if (points <= 0 || m_markerQuads.Alloc(points) != 0) return;
    m_markerQuads.SetCursor(0, 0);
    for (int32_t i = 0; i < m_nLon; ++i)
        for (int32_t j = 0; j < m_nLat; ++j) {
            // Only corner 0 is read, so FillNeighbours is not needed before this.
            const SVec4& p = m_cells[size_t(i * m_nLat + j)].corners[0];
            const float square[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            for (const auto& d : square) {
                m_markerQuads.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
                m_markerQuads.SetPosition(p.x + d[0], p.y + d[1], p.z);
                m_markerQuads.NextVertex();
            }
            DebugPrintf(
                "i=%05.2f j=%05.2f POS=(%05.2f:%05.2f:%05.2f) RGB=(%5.04f:%5.04f:%5.04f) \n",
                double(float(i) * m_lonStep), double(-90.0f + float(j) * m_latStep), double(p.x),
                double(p.y), double(p.z), 1.0, 1.0, 1.0);
        }
}

// Builds outward from the equator: each ring of points closes one band and opens the next, in both
// halves at once. The bands are first gathered in a work buffer, then scaled and written as quads.
int32_t SphereTest::BuildBandSphere(double s, int32_t n, int32_t m) {
    if (n < 2 || n % 2 != 0) return -1;
    if (n >= 100) return -2;
    if (m < 3) return -3;
    if (m >= 100) return -4;
    std::unique_ptr<BandCell[]> work(new (std::nothrow) BandCell[size_t(n) * kBandRowCells]());
    if (!work) return 0;
    auto row = [&](int32_t k) { return &work[size_t(k) * kBandRowCells]; };
    // Heights run from -1 to 1, so 4 bands are each 0.5 high.
    const double dy = 2.0 / double(n), dTheta = 2.0 * 3.14159265358979323846 / double(m);
    double points[kBandRowCells][3];
    auto ring = [&](double y, double radius) {
        double theta = 0.0;
        // Stops before the full turn; RingInto closes the seam with a copy of point 0, so rounding
        // in the summed angle cannot open a gap.
        for (int32_t c = 0; c < m; ++c, theta += dTheta) {
            points[c][0] = radius * std::cos(theta);
            points[c][1] = y;
            points[c][2] = radius * std::sin(theta);
        }
    };
    for (int32_t c = 0; c < m; ++c) {
        BandCell& top = row(0)[c];
        top.c[0][0] = 0.0f, top.c[0][1] = 1.0f, top.c[0][2] = 0.0f;
        // At a pole the two corners of the edge are one point, so only one is stored and the other
        // is marked for the output loop.
        top.c[1][0] = kPoleMark;
        BandCell& bottom = row(n - 1)[c];
        bottom.c[2][0] = 0.0f, bottom.c[2][1] = -1.0f, bottom.c[2][2] = 0.0f;
        bottom.c[3][0] = kPoleMark;
    }
    // The two rows touching the equator: 1 and 2 for n = 4. The even band count guarantees that
    // the equator is an edge between rows.
    int32_t up = n / 2 - 1, down = n / 2;
    ring(0.0, 1.0);
    RingInto(row(down), m, points, 1, 0);
    RingInto(row(up), m, points, 3, 2);
    double yUp = 0.0, yDown = 0.0;
    // For n = 4 there is one pass: up becomes 0, down 3, and rings at y = 0.5 and -0.5 with radius
    // sqrt(0.75), about 0.866, fill the remaining edges. For n = 2 the loop is skipped, since both
    // rows already end at a pole.
    while (up > 0) {
        --up, ++down;
        yUp += dy;
        yDown -= dy;
        const double radius = std::sqrt(1.0 - yUp * yUp);
        ring(yUp, radius);
        RingInto(row(up + 1), m, points, 1, 0);
        RingInto(row(up), m, points, 3, 2);
        ring(yDown, radius);
        RingInto(row(down - 1), m, points, 3, 2);
        RingInto(row(down), m, points, 1, 0);
    }
    if (m_bandQuads.Alloc(n * m) != 0) return 0;
    m_bandQuads.SetCursor(0, 0);
    const float scale = float(s);
    for (int32_t k = 0; k < n; ++k)
        for (int32_t c = 0; c < m; ++c) {
            const BandCell& cell = row(k)[c];
            int32_t corners[4] = {0, 1, 2, 3};
            // A marked corner is replaced by its pole partner, so the quad collapses into a
            // triangle. With at least two bands no cell touches both poles, so one branch is
            // enough.
            if (cell.c[1][0] == kPoleMark) {
                corners[1] = 0;
            } else if (cell.c[3][0] == kPoleMark) {
                corners[3] = 2;
            }
            for (int32_t v = 0; v < 4; ++v) {
                const bool red = v == 1 || v == 2;
                m_bandQuads.SetColor(1.0f, red ? 0.0f : 1.0f, red ? 0.0f : 1.0f, 1.0f);
                const float* p = cell.c[corners[v]];
                m_bandQuads.SetPosition(p[0] * scale, p[1] * scale, p[2] * scale);
                m_bandQuads.NextVertex();
            }
        }
    return 0;
}

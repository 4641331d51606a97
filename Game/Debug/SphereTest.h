#pragma once
// A viewer of a procedurally built latitude/longitude sphere of coloured quads hung on a
// frame, turned about X, Y or Z and scaled with pad 0. The sphere fades from opaque at the
// south pole to 0.2 at the north. It has no exit: it stays until the program ends.
//
// Three more builders share the sphere's grid and are called by nothing in the program: a
// variant that dumps its data through DebugPrintf, one of point markers and one of a
// sphere of equal-height bands with marked poles.
#include "Game/Debug/ViewerControls.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>
#include <vector>

// A grid cell: corner 0 is the point (i, j) itself, 1 (i + 1, j), 2 (i, j + 1) and
// 3 (i + 1, j + 1), i the longitude and j the latitude index.
struct SphereCell {
    SVec4 corners[4];
};

class SphereTest : public SProc {
public:
    enum Phase : int32_t { kBuild = 0, kAttach = 1, kInteractive = 3 };

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override { SendToChildren(EVENT_END, arg); }
    void HandleDraw(int32_t arg) override;
    void HandleDispose(int32_t) override {}

    // One quad per grid cell of a sphere of radius r, divided in steps of
    // 360 / lonDivisions and 180 / latDivisions degrees.
    void BuildSphere(float r, float lonDivisions, float latDivisions);
    // The same vertices into the marker quads, with a dump of the grid and the cells.
    void BuildSphereWithDump(float r, float lonDivisions, float latDivisions);
    // A one-unit white square at every grid point, into the marker quads.
    void BuildPointMarkers(float r, float lonDivisions, float latDivisions);
    // A unit sphere of `bands` bands of equal height and `sectors` sectors, scaled by s,
    // into the band quads: -1 bands odd or below 2, -2 bands from 100, -3 sectors below 3,
    // -4 sectors from 100; 0 otherwise (also when its work buffer cannot be had).
    int32_t BuildBandSphere(double s, int32_t bands, int32_t sectors);

private:
    friend class SphereTestProbe;

    // Steps 360 / lonDivisions and 180 / latDivisions degrees give the grid's size; false
    // (and an empty grid) for divisions that give no cell or an absurd count.
    bool SizeGrid(float lonDivisions, float latDivisions);
    void FillGrid(float r, bool dump);
    void FillNeighbours(bool dump);
    // The four vertices of the cell of point (i, j) at the primitive's cursor.
    void WriteCell(SGpObj_Prim& prim, int32_t i, int32_t j) const;

    SGpFrame* m_drawnFrame = nullptr;
    SGpFrame m_frame;
    ViewerControls m_controls;
    uint8_t m_shown = 0;
    int32_t m_phase = kBuild;
    SGpObj_PrimDQuadV m_bandQuads;
    SGpObj_PrimDQuadV m_markerQuads;
    std::vector<SphereCell> m_cells;
    std::vector<std::unique_ptr<SGpObj_PrimDQuadV>> m_quads;
    int32_t m_quadCount = 0;
    int32_t m_nLon = 0, m_nLat = 0;
    float m_lonStep = 0.0f, m_latStep = 0.0f;
};

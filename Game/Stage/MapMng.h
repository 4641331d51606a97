#pragma once
// The stage map manager, one of the persistent managers: its map objects and its camera
// exist from program start; the map itself is loaded per stage.
#include "Game/Core/ObjTransform.h"
#include "Game/Stage/MapDraw.h"
#include "Game/Stage/SMatrixPair.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class MapMng : public SProc {
public:
    static constexpr int32_t kMapDrawCount = 150;

    MapMng();
    // Members go in reverse order: the colours, the camera, the map objects from the last
    // to the first, then the process part.
    ~MapMng() override = default;

    void HandleInit(int32_t arg) override;

    MapDraw* GetMapDraw(int32_t i) { return i >= 0 && i < kMapDrawCount ? &m_draws[i] : nullptr; }
    ObjTransform& Camera() { return m_camera; }
    SMatrixPair& Matrices() { return m_matrices; }
    SVec4& Colour(int32_t i) { return m_colours[i & 1]; }

private:
    SMatrixPair m_matrices;
    MapDraw m_draws[kMapDrawCount];
    ObjTransform m_camera;
    SVec4 m_colours[2];
};

#pragma once
// A map object drawn and driven by the map manager; the manager holds a fixed array of
// them for the whole run.
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Kernel/SProc.h"

class MapDraw : public SProc {
public:
    MapDraw() = default;
    ~MapDraw() override = default;

    SMatrix& Matrix() { return m_matrix; }

private:
    SMatrix m_matrix; // left unset
};

#pragma once
// What tests read of the multiplier rays: the ray list and the shapes primitive.
#include "Game/Player/MultiplierRays.h"

class MultiplierRaysProbe {
public:
    explicit MultiplierRaysProbe(MultiplierRays& c) : m_c(c) {}
    SList* GetRays() { return &m_c.m_rays; }
    SGpObj_PrimD* GetShapes() { return &m_c.m_shapes; }

private:
    MultiplierRays& m_c;
};

#pragma once
// A filled disc of coloured vertices: one triangle strip alternating the centre and the
// rim, so a transparent rim over a coloured centre glows out from the middle.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class GlowDisc : public SGpObj_PrimD {
public:
    // 3 x segments rim points (3 for 0 segments), clockwise from angle 0, then the pair
    // that closes the strip.
    void Build(float radius, int32_t segments, const SVec4* centre, const SVec4* rim);
    // Every centre vertex (the even ones) to this colour.
    void SetCenterColor(const SVec4* centre);

private:
    int32_t m_segments = 0;
};

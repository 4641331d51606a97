#pragma once
// A soft disc of radius 50, its centre in a colour and fading to nothing at its rim, drawn
// scaled at a place: the glow under OSPEL's options and at the meeting point of ZALINE's
// familiar beam.
#include "Game/Effect/PrimDrawable.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class GlowSpot {
public:
    void Build(const SVec4& centre);
    // The disc at the place, scaled, then the identity world transform again.
    void Draw(int32_t priority, const SVec4& at, float scale);

private:
    PrimDrawable m_disc;
    SGpObj_World m_world;
};

#pragma once
// One side's big face portrait on the character select: a 240 x 640 area of a face
// picture, centred on its place plus the slide of its tween.
#include "Game/Toolkit/Tween.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class SRsc;

class CharSelFace {
public:
    static constexpr float kWidth = 240.0f, kHeight = 640.0f;
    static constexpr float kImageWidth = 256.0f, kImageHeight = 1024.0f;

    CharSelFace();

    // The face of a selection slot shown on a side (none for slots without one), at a
    // centred position, slid by the tween when there is one.
    void Set(int32_t side, int32_t slot, const SVec2* position, Tween* tween);
    void Draw(int32_t priority, float opacity);

private:
    SRsc* m_texture = nullptr;
    SGpObj_PrimDTQuad m_quad;
    SVec2 m_position{0, 0};
    Tween* m_tween = nullptr;
};

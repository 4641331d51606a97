#pragma once
// A fragment of a broken bar of the boss gauge, a node of the gauge's fragment list. The
// code that takes one fills every field before use.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class BossGaugeSprite : public SNode {
public:
    BossGaugeSprite() = default;
    ~BossGaugeSprite() override = default;

    // Corner offsets from the centre and texture coordinates: top-left, top-right,
    // bottom-left, bottom-right.
    SVec4 corners[4];
    SVec2 uvs[4];
    SVec4 centre;
    SVec4 velocity;
    int32_t age = 0;
    int32_t life = 0;
    // Turns and turns a frame; kept, not drawn.
    float spinAngle = 0.0f;
    float spinRate = 0.0f;
};

using GaugeFragment = BossGaugeSprite;

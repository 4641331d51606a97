#pragma once
// A fragment of a broken bar of the boss gauge, a node of the gauge's fragment list. The
// code that takes one fills every field before use.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

class BossGaugeSprite : public SNode {
public:
    BossGaugeSprite() = default;
    ~BossGaugeSprite() override = default;

    SVec4 corners[4];
    SVec2 uvs[4];
    SVec4 centre;
    SVec4 velocity;
};

using GaugeFragment = BossGaugeSprite;

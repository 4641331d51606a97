#pragma once
// A record of the HUD's sprite list, a node of that list while it is in use: where the
// sprite stands, its scale and its cell's size, pivot and corner UVs.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class HudSprite : public SNode {
public:
    // Anchor modes a axis: the position is the quad's top-left (0), its far edge (1) or
    // its pivot (2).
    enum AnchorMode : int16_t { kAnchorNear = 0, kAnchorFar = 1, kAnchorPivot = 2 };

    HudSprite() = default;
    ~HudSprite() override = default;

    SVec2 position;
    SVec2 scale;
    SVec2 uv[4]; // top-left, top-right, bottom-left, bottom-right
    SVec2 size;
    SVec2 pivot;
    int16_t anchorX = kAnchorPivot;
    int16_t anchorY = kAnchorPivot;
};

#pragma once
// An enemy shot: a node of the manager's list of live shots, moved by a constant velocity,
// drawn through the sprite request that the manager's fire routine gives it, with an
// embedded collision node. Deleting it deletes the sprite, and the list node and the
// collision node leave their lists.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class EShot : public SpriteOwner<SNode> {
public:
    // One frame: the animation by step / 65536 frames, the position by the velocity (never
    // scaled by the step), the angle by the spin, and the sprite after them.
    void Update(int32_t step);
    // Off the field by more than the margin, or marked dead by its last hit.
    bool IsDead() const;

    int32_t kind = 0;
    SVec4 position{0.0f, 0.0f, 0.0f, 0.0f};
    SVec4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float angle = 0.0f; // turns
    float spin = 0.0f;  // turns a frame
    HitCircle hit;
    int32_t hitPoints = 0;
    SGpFrameSeq seq;
    uint8_t dead = 0;
};

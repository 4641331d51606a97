#pragma once
// An oni: a collision node of group 11 chasing one player, with its animation and the
// sprite request it draws through. Deleting it deletes the sprite, unlinks the node and
// gives the pool slot back.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class Oni : public SpriteOwner<HitCircle> {
public:
    SVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float heading = 0.5f; // turns, half a turn on: the oni flies along heading - 0.5
    float speed = 0.0f;   // pixels a frame
    int32_t targetSlot = 0;
    int32_t turnInterval = 2; // frames between steering steps
    SGpFrameSeq anim;
};

#pragma once
// A player shot: a collision node of group 1 (its kind as the shot type the collision pass
// reads, its power as the node's value), the sprite request it draws through, and one
// further owned object; both go with the shot.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class PShot : public SpriteOwner<PlayerShotNode> {
public:
    ~PShot() override { DeleteOwned(owned); }

    // The player that fired it.
    Player* GetOwner() const { return GetShooter(); }

    SVec4 origin{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t type = 0; // the shot type of the volley
    int32_t kind = 0; // the graphic and behaviour
    // Frames since creation; the homing kinds restart it at each re-aim.
    int32_t age = 0;
    SVec2 velocity{0.0f, 0.0f};
    SVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float heading = 0.0f; // turns, 0 straight up: the homing kinds' direction
    SGpFrameSeq anim;
    uint8_t pierce = 0; // a hit leaves the shot alive
    SNode* owned = nullptr;
};

#pragma once
// An item: a collision node of group 10 with its motion, its animation and the sprite
// request it draws through. The item manager spawns, moves and deletes it; deleting it
// deletes the sprite, unlinks the node and gives the pool slot back.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class Player;

class Item : public SpriteOwner<HitCircle> {
public:
    enum Kind : int32_t {
        kFree = 0,      // falls; turns attracted near a player
        kOwned = 1,     // homes on its owner, who alone takes it and whose item value rises
        kAttracted = 2, // flies to the player that came near, faster each frame
        kLost = 3,      // scattered by a hit player, falls
        kHoming = 4,    // homes on its owner; either player takes it
    };

    // The player of the target side while that side is present, else none. The side's
    // current player, so an item never holds on to a player object that has gone.
    Player* GetTargetPlayer() const;

    int32_t kind = kFree;
    SVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float launchDirection = 0.0f; // turns; 0.25 throws up the screen
    float launchSpeed = 0.0f;     // negative while thrown, rising by 1 a frame to 0
    float speed = 0.0f;           // the homing clock of kinds 1 and 4
    int32_t targetSide = -1;
    uint8_t collected = 0;
    SGpFrameSeq anim;
};

#pragma once
// The effect burst stage's model particle: a model with its image, additive by a constant
// opacity, that scales from a start to an end size and fades between two opacities over
// its life by one of four easings, flat on a placement kept as given (the effect
// manager's own model effects turn to face the camera instead). Nothing in the test
// spawns one.
#include "Game/Effect/EfxRecords.h"

class StageTestParticle : public EfxModel {
public:
    // One frame; false once its life is over (the caller deletes it).
    bool Update();
    // At its priority: its blend packet, its frame (with the model and texture), then the
    // priority's own blend packet, which gives what follows its usual blending back.
    void Draw();
};

#pragma once
// The spark a destroyed shootable shot leaves: one pass of the kind-7 animation where the
// shot was, a node of the manager's spark list that owns its sprite request.
#include "Game/Core/SpriteOwner.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

class EShotSpark : public SpriteOwner<SNode> {
public:
    // One frame of the animation, shown by the sprite.
    void Update();
    // The animation has completed its pass.
    bool IsFinished() const { return seq.GetLoops() != 0; }

    SVec4 position{0.0f, 0.0f, 0.0f, 0.0f};
    SGpFrameSeq seq;
};

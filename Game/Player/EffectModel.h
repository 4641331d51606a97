#pragma once
// One instance of an effect model drawn additively at a constant opacity: a transform
// node, the model hung below it with its texture, and the blend packet in front. Binding
// waits for the model and its texture; until then the node draws nothing.
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_State.h"

#include <cstdint>

class SRsc;

struct EffectModel {
    SGpFrame node;
    SGpObj_Model model;
    SGpObj_Blend blend;
    bool bound = false;

    // The node's matrix becomes the identity; blend mode 6 with the factor.
    void Init(float factor);
    // Binds the model resource with texture 0 of the image in imageSlot, once both are
    // loaded; true once bound.
    bool Bind(SRsc* modelRsc, SRsc** imageSlot);
};

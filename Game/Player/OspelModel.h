#pragma once
// One model instance of OSPEL's objects hung on a transform node, with its motion and the
// texture the node carries. The texture is looked up until it is loaded, so an object made
// before its image finished loading still draws textured.
#include "Game/Toolkit/ModelMotion.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"

#include <cstdint>

class SRsc;

class OspelModel {
public:
    // Binds the model below the node and starts motion 0 endlessly with these parameters.
    void Init(SRsc* model, SGpFrame* node, const MotionTableRow* motions, uint32_t userWord,
              float speed);
    // The texture onto the node once; false while it is not there.
    static bool Texture(SGpFrame* node, SGpTexRef image, bool* done);
    // The model's UV scroll (when it has one) and its motion, one frame.
    void Step(bool scroll);
    ModelMotion* GetMotion() { return &m_motion; }

private:
    SGpObj_Model m_model;
    ModelMotion m_motion;
    bool m_bound = false;
};

// The priority's own depth and blend state entered again after a drawing changed them.
void EnterPriorityState(int32_t priority);

/*
 * Init sets up the node and blend; Bind can then be called repeatedly until the resources are
 * there, and returns early once it has succeeded.
 */
#include "Game/Player/EffectModel.h"

#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

void EffectModel::Init(float factor) {
    node.GetMatrix()->LoadPreset(1);
    blend.SetMode(kGpBlendAdditiveByFactor);
    blend.SetFactor(factor);
}

bool EffectModel::Bind(SRsc* modelRsc, SRsc** imageSlot) {
    if (bound) return true;
    auto* resource = dynamic_cast<SRsc_Model*>(modelRsc);
    SGpObj_Texture* texture = SGpTexRef{imageSlot, 0}.GetTexture();
    if (!resource || resource->GetFrameCount() <= 0 || !texture) return false;
    if (model.Bind(resource) < 0 || !model.GetRootFrame()) return false;
    SGpFrame* root = model.GetRootFrame();
    // Each attachment goes in front of the last, so the blend ends up ahead of the texture.
    root->AttachFront(texture);
    root->AttachFront(&blend);
    root->SetParent(&node);
    bound = true;
    return true;
}

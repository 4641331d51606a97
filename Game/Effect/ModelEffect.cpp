/*
 * Sets up a model effect and advances it one frame per call until its life is over.
 * HangModelEffect comes first, because StepModelEffect relies on the node, model and texture count
 * it stores.
 */
#include "Game/Effect/ModelEffect.h"

#include "Game/Toolkit/Easing.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

void HangModelEffect(EfxModel& m, SRsc* model, SRsc* image) {
    m.image = image;
    m.model.Bind(dynamic_cast<SRsc_Model*>(model));
    m.node = &m.frame;
    m.blend.SetMode(kGpBlendAdditiveByFactor);
    m.blend.SetFactor(m.startColour.w);
    if (SGpFrame* root = m.model.GetRootFrame()) root->SetParent(&m.frame);
    auto* images = dynamic_cast<SRsc_Image*>(image);
    if (SGpObj* texture = images ? images->GetTexture(0) : nullptr) m.frame.Attach(texture);
    m.textureCount = images ? images->GetTextureCount() : 0;
}

bool StepModelEffect(EfxModel& m) {
    // This also keeps a life of 0 away from the division below. With a life of 4, t takes 0, 0.25,
    // 0.5 and 0.75, so the end values themselves are not reached.
    if (m.age >= m.life) return false;
    if (auto* model = dynamic_cast<SRsc_Model_Ex*>(m.model.GetModel()))
        for (int32_t i = 0; i < m.textureCount; ++i)
            model->AdvanceUVScroll(i);
    const float t = float(m.age) / float(m.life);
    const int32_t e = m.easing;
    const float sx = SineEase(e, m.startScale.x, m.endScale.x, t);
    const float sy = SineEase(e, m.startScale.y, m.endScale.y, t);
    m.blend.SetFactor(SineEase(e, m.startColour.w, m.endColour.w, t));
    SMatrix& local = *m.node->GetMatrix();
    // Copied anew from the placement each frame, or the scales would multiply up.
    local = m.placement;
    local.PreScale(sx, sy, 0.0f);
    ++m.age;
    return true;
}

/*
 * Init hangs the model below the caller's node and starts its motion, and Step advances both
 * motion and scroll. If the model cannot be bound, m_bound stays false and Step does nothing.
 * Texture is static and leaves its flag with the caller, because several models can share one node
 * that needs the texture attached just once.
 */
#include "Game/Player/OspelModel.h"

#include "Game/Core/DrawPackets.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

namespace {
// The first row of the owner's motion table (the options' tables hold one).
constexpr int32_t kFirstMotion = 0;
} // namespace

void OspelModel::Init(SRsc* model, SGpFrame* node, const MotionTableRow* motions, uint32_t userWord,
                      float speed) {
    auto* resource = dynamic_cast<SRsc_Model*>(model);
    m_bound = resource && m_model.Bind(resource) >= 0 && m_model.GetRootFrame();
    if (!m_bound) return;
    m_model.GetRootFrame()->SetParent(node);
    m_motion.Init(resource, &m_model, motions);
    m_motion.SetParams(userWord, speed, 0, kCurveLinear, 15.0f);
    m_motion.Start(kFirstMotion, ModelMotion::kEndless);
}

bool OspelModel::Texture(SGpFrame* node, SGpTexRef image, bool* done) {
    if (*done) return true;
    SGpObj_Texture* texture = image.GetTexture();
    if (!texture) return false;
    node->AttachFront(texture);
    *done = true;
    return true;
}

void OspelModel::Step(bool scroll) {
    if (!m_bound) return;
    // A resource that is not an SRsc_Model_Ex has no scroll to advance, and the failed cast skips
    // it.
    if (scroll)
        if (auto* ex = dynamic_cast<SRsc_Model_Ex*>(m_model.GetModel())) ex->AdvanceUVScroll(0);
    m_motion.Update();
}

void EnterPriorityState(int32_t priority) {
    EnterDrawStatePacket(priority, kGpSlotDepth);
    EnterDrawStatePacket(priority, kGpSlotBlend);
}

/*
 * Projects another node's position to two angles and rebuilds this frame's rotation from them on
 * every draw, before the frame is entered.
 */
#include "Game/Effect/FacingFrame.h"

#include "Game/Core/Game.h"

void FacingFrame::Orient(int32_t priority, SGpFrame* node) {
    const float* t = node->GetMatrix()->GetTranslation();
    const SVec3 position(t[0], t[1], t[2]);
    SVec2 angles(0.0f, 0.0f);
    Game::Instance()->ProjectVec3(&angles, priority, &position);
    SMatrix* m = m_frame.GetMatrix();
    // Start afresh each time, or the turns would add up from draw to draw.
    m->LoadPreset(1);
    m->RotateX(angles.x);
    m->RotateY(angles.y);
}

void FacingFrame::Draw(int32_t priority, SGpFrame* node) {
    Orient(priority, node);
    m_frame.EntryPrio(priority);
}

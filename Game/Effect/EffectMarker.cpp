/*
 * Records where the node stands in the current view, as a matrix or as a pair of positions
 * depending on the kind, and queues the result for drawing.
 */
#include "Game/Effect/EffectMarker.h"

#include "Vrek/Graphic/SGpDevice.h"

#include <algorithm>

void EffectMarker::Draw() {
    float* d = m_matrix.Data();
    if (m_kind == 11 || m_kind == 12) {
        d[8] = m_scale.x;
        const float* at = GpGetWorldView()->GetTranslation();
        if (m_firstDraw == 0) {
            // There is no earlier position yet, so both are set alike and the first trail has no
            // length.
            std::copy(at, at + 4, d);
            std::copy(at, at + 4, d + 4);
            ++m_firstDraw;
        } else {
            std::copy(d, d + 4, d + 4);
            std::copy(at, at + 4, d);
        }
    } else {
        const bool turning = m_kind >= 7 && m_kind <= 10;
        m_matrix = turning ? *GpGetWorldView() : *GpGetBillboardWorldView();
        m_matrix.PreScale(m_scale.x, m_scale.y, m_scale.z);
    }
    if (EffectMeshList* list = GetEffectMeshList()) list->Append(m_kind, &m_matrix);
}

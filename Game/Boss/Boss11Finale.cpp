#include "Game/Boss/Boss11Finale.h"

#include "Game/Boss/Boss11.h"

void Boss11Finale::HandleInit(int32_t) {
    m_state = 0;
}

void Boss11Finale::Start(const SVec4& at) {
    if (m_state != 0) return;
    m_pos = at;
    m_state = 7;
    if (!m_owner) return;
    m_owner->GoExit();
    m_owner->GoFinish();
}

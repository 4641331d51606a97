#include "Game/Core/BossInterface.h"

void BossInterface::HandleInit(int32_t) {
    SetName("BossInterface");
    m_fragments.Pool().Resize(kFragmentCapacity);
    m_state = 2;
    m_delay = -1;
    SetResult(0);
}

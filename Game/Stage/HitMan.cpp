#include "Game/Stage/HitMan.h"

void HitMan::HandleInit(int32_t) {
    SetName("HitMan");
    m_debugCounts[0] = 0;
    m_debugCounts[1] = 0;
    SetResult(0);
}

#include "Game/Stage/OniMan.h"

void OniMan::HandleInit(int32_t) {
    SetName("OniMan");
    m_onis.Resize(kOniCapacity);
    SetResult(0);
}

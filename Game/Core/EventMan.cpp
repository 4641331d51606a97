#include "Game/Core/EventMan.h"

void EventMan::HandleInit(int32_t) {
    SetName("EventMan");
    m_runState = 0;
    SetResult(0);
}

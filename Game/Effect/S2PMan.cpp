#include "Game/Effect/S2PMan.h"

S2PMan* S2PMan::s_instance = nullptr;

S2PMan::S2PMan() {
    s_instance = this;
}

S2PMan::~S2PMan() {
    if (s_instance == this) s_instance = nullptr;
}

void S2PMan::HandleInit(int32_t) {
    SetName("S2PMan");
    m_effects.Pool().Resize(kEffectCapacity);
    m_hooks.Pool().Resize(kHookCapacity);
    SetResult(0);
}

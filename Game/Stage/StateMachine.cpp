/*
 * Applies queued state changes before each event, clearing the flag first so that a change
 * requested while leaving or entering is kept.
 */
#include "Game/Stage/StateMachine.h"

void StateMachine::ChangeState(int32_t state) {
    m_pending = 1;
    m_previous = m_current;
    m_requested = state;
}

void StateMachine::Update(int32_t event) {
    for (int32_t i = 0; i < 10 && m_pending; ++i) {
        m_pending = 0;
        OnEvent(kLeave, m_current);
        m_current = m_requested;
        OnEvent(kEnter, m_current);
    }
    OnEvent(event, m_current);
}

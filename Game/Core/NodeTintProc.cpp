/*
 * Ties a tint to a process's life; the pair comes off before SProc's kill.
 */
#include "Game/Core/NodeTintProc.h"

void NodeTintProc::StartTint(const char* name) {
    SetName(name);
    m_tint.Attach(m_first, m_last, m_colour);
    SetResult(0);
}

void NodeTintProc::HandleKill(int32_t arg) {
    m_tint.Remove();
    SProc::HandleKill(arg);
}

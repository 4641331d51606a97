/*
 * Links one push and pop pair into two frames, with m_first doubling as the mark that the pair is
 * on.
 */
#include "Game/Core/NodeTint.h"

#include "Vrek/Graphic/SGpFrame.h"

void NodeTint::Attach(SGpFrame* first, SGpFrame* last, const SVec4& colour) {
    Remove();
    if (!first || !last) return;
    m_push.SetColorV(&colour);
    first->AttachFront(&m_push);
    last->Attach(&m_pop);
    m_first = first;
    m_last = last;
}

void NodeTint::Remove() {
    if (!m_first) return;
    m_first->Detach(&m_push);
    m_last->Detach(&m_pop);
    m_first = m_last = nullptr;
}

#include "Vrek/Kernel/SNode.h"

#include "Vrek/Kernel/SList.h"

SNode::~SNode() {
    if (!m_owner) return;
    // A copied node names an owner that does not hold it; only a real member unlinks.
    bool linked = m_prev ? m_prev->m_next == this : m_owner->GetHead() == this;
    if (linked) m_owner->Remove(this);
}

void SNode::Remove() {
    if (m_owner) m_owner->Remove(this);
}

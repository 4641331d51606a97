/*
 * Links and unlinks nodes through the pointers they carry, without allocating. Owner, links, ends
 * and count change together, since SNode's destructor reads them to decide whether it is linked. A
 * push overwrites the old links unseen, so the node must be out of any list first.
 */
#include "Vrek/Kernel/SList.h"

SList::SList(SList&& other) noexcept {
    TakeFrom(other);
}

SList& SList::operator=(SList&& other) noexcept {
    if (this != &other) {
        Detach();
        TakeFrom(other);
    }
    return *this;
}

SList::~SList() {
    Detach();
}

void SList::TakeFrom(SList& other) {
    m_head = other.m_head;
    m_tail = other.m_tail;
    m_count = other.m_count;
    other.m_head = other.m_tail = nullptr;
    other.m_count = 0;
    for (SNode* n = m_head; n; n = n->m_next)
        n->m_owner = this;
}

void SList::Detach() {
    for (SNode* n = m_head; n;) {
        // Read before the links are cleared, or the walk would end at the first node.
        SNode* next = n->m_next;
        n->m_owner = nullptr;
        n->m_prev = n->m_next = nullptr;
        n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

void SList::PushBack(SNode* node) {
    node->m_prev = m_tail;
    if (m_tail) m_tail->m_next = node;
    if (!m_head) m_head = node;
    m_tail = node;
    node->m_next = nullptr;
    node->m_owner = this;
    ++m_count;
}

void SList::PushFront(SNode* node) {
    node->m_next = m_head;
    if (m_head) m_head->m_prev = node;
    if (!m_tail) m_tail = node;
    m_head = node;
    node->m_prev = nullptr;
    node->m_owner = this;
    ++m_count;
}

// A missing neighbour means the node is at that end, so the head or tail moves instead.
void SList::Remove(SNode* node) {
    if (node->m_prev)
        node->m_prev->m_next = node->m_next;
    else
        m_head = node->m_next;
    if (node->m_next)
        node->m_next->m_prev = node->m_prev;
    else
        m_tail = node->m_prev;
    node->m_next = node->m_prev = nullptr;
    node->m_owner = nullptr;
    --m_count;
}

void SList::Clear() {
    while (m_head)
        Remove(m_head);
}

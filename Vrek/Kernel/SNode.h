#pragma once
// Intrusive doubly linked list node: an object carries its own links and the list that
// holds it, so it can be linked, moved and unlinked without allocation.

class SList;

class SNode {
public:
    SNode() = default;
    // A copy carries the three fields as they are; it is not linked by that (the list does
    // not point to it), which the destructor's membership test respects.
    SNode(const SNode&) = default;
    SNode& operator=(const SNode&) = default;
    // Leaves the owner list when it is really linked there, so no list keeps a dangling
    // node (pooled elements rely on this to leave their owner's list on deletion).
    virtual ~SNode();

    virtual SList* GetList() const { return m_owner; }
    virtual SNode* GetPrev() const { return m_prev; }
    virtual SNode* GetNext() const { return m_next; }
    // Unlinks the node from its owner list, if any.
    virtual void Remove();

private:
    friend class SList;
    SList* m_owner = nullptr;
    SNode* m_prev = nullptr;
    SNode* m_next = nullptr;
};

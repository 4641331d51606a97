#pragma once
// The list of intrusive nodes. It never owns the memory of its nodes.
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class SList {
public:
    SList() = default;
    SList(const SList&) = delete;
    SList& operator=(const SList&) = delete;
    // Moving hands the nodes over and points them at the new list, so an array of lists
    // (a process's child layers) may reallocate.
    SList(SList&& other) noexcept;
    SList& operator=(SList&& other) noexcept;
    // Nodes still linked are detached (links and owner cleared) rather than left pointing
    // at a list that no longer exists.
    virtual ~SList();

    virtual SNode* GetHead() const { return m_head; }
    virtual SNode* GetTail() const { return m_tail; }
    virtual int32_t GetCount() const { return m_count; }
    virtual void PushBack(SNode* node);
    virtual void PushFront(SNode* node);
    // The node must belong to this list; its owner is not looked at.
    virtual void Remove(SNode* node);
    // Unlinks every node, head first; the nodes stay alive.
    virtual void Clear();

    int32_t Count() const { return GetCount(); }

private:
    void Detach();
    void TakeFrom(SList& other);

    SNode* m_head = nullptr;
    SNode* m_tail = nullptr;
    int32_t m_count = 0;
};

#pragma once
// Pooled elements with the list of those in use. A LiveList takes its elements from a pool
// it is given (several lists may share one pool) and links each at an end of its list;
// deleting an element gives its slot back and takes it off the list, so owners delete the
// elements they are done with and walk the list for the rest. A LivePool is a LiveList
// over a pool of its own.
//
// The list never grows its pool: Take gives null once the pool is full, and capacity is
// set (or grown) through the pool. Dropping a LiveList leaves its elements alive and
// unlinked; a LivePool's pool destroys its live elements when it goes.
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>
#include <type_traits>

template <class T> class LiveList {
    static_assert(std::is_base_of_v<SNode, T>, "live elements are list nodes");

public:
    explicit LiveList(ObjPool<T>& pool) : m_pool(&pool) {}
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    // A new element at the tail (or the head) of the list; null when the pool is full.
    T* Take() {
        T* e = m_pool->Alloc();
        if (e) m_live.PushBack(e);
        return e;
    }
    T* TakeFront() {
        T* e = m_pool->Alloc();
        if (e) m_live.PushFront(e);
        return e;
    }

    // f(T*) for each live element, head first. The successor is read before f runs, so f
    // may delete the element it is given (but no other).
    template <class F> void ForEach(F&& f) {
        SNode* node = m_live.GetHead();
        while (node) {
            SNode* next = node->GetNext();
            f(static_cast<T*>(node));
            node = next;
        }
    }

    // Deletes every live element, head first.
    void FreeAll() {
        ForEach([](T* e) { delete e; });
    }

    T* Head() const { return static_cast<T*>(m_live.GetHead()); }
    int32_t Count() const { return m_live.GetCount(); }
    SList& Live() { return m_live; }
    const SList& Live() const { return m_live; }
    ObjPool<T>& Pool() const { return *m_pool; }

private:
    ObjPool<T>* m_pool;
    SList m_live;
};

template <class T> class LivePool : public LiveList<T> {
public:
    // The list is handed the pool before the pool is built; it keeps only its address.
    LivePool() : LiveList<T>(m_pool) {}
    explicit LivePool(int32_t capacity) : LiveList<T>(m_pool), m_pool(capacity) {}

private:
    // Declared after the list's base, so it is destroyed first: its live elements leave
    // the list as they go.
    ObjPool<T> m_pool;
};

#pragma once
// What tests read of a pool: where the next search starts, and each slot's address.
#include "Vrek/Kernel/ObjPool.h"

template <class T> class ObjPoolProbe {
public:
    explicit ObjPoolProbe(const ObjPool<T>& pool) : m_pool(pool) {}
    int32_t Cursor() const { return m_pool.m_cursor; }
    // Slot i's address, 0 <= i < Capacity().
    uint8_t* SlotAt(int32_t i) const { return m_pool.m_slots.At(i); }

private:
    const ObjPool<T>& m_pool;
};

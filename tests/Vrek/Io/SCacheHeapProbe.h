#pragma once
// What tests read of a cache heap: its blocks in address order, and its arena.
#include "Vrek/Io/SCacheHeap.h"

class SCacheHeapProbe {
public:
    explicit SCacheHeapProbe(const SCacheHeap& heap) : m_heap(heap) {}
    const std::list<SCacheBlock>& Blocks() const { return m_heap.m_blocks; }
    uint8_t* GetBase() const { return m_heap.m_base; }
    int32_t GetArenaSize() const { return m_heap.m_arenaSize; }

private:
    const SCacheHeap& m_heap;
};

/*
 * Manages one arena through a list of block descriptors kept in address order, so that neighbours
 * in the list are neighbours in memory. Alloc cuts pieces off free blocks, Free joins a returned
 * block with its free neighbours, and Compact uses the same order to close the gaps in one pass.
 * Init must succeed before Alloc can hand out anything, and an address read from a handle may be
 * stale after Compact.
 */
#include "Vrek/Io/SCacheHeap.h"

#include "Vrek/Kernel/SMemory.h"

#include <cstring>
#include <iterator>

SCacheHeap::~SCacheHeap() {
    ReleaseArena();
}

void SCacheHeap::ReleaseArena() {
    for (SCacheBlock& b : m_blocks)
        b.hasPosition = false;
    m_blocks.clear();
    MemFree(m_raw);
    m_raw = nullptr;
    m_base = nullptr;
    m_arenaSize = 0;
}

void SCacheHeap::Erase(Iter it) {
    it->hasPosition = false;
    it->heap = nullptr;
    m_blocks.erase(it);
}

int32_t SCacheHeap::Init(int32_t size) {
    ReleaseArena();
    if (size < 0) return -1;
    m_raw = MemAlloc(static_cast<size_t>(size) + kAlign);
    if (!m_raw) return -1;
    uintptr_t raw = reinterpret_cast<uintptr_t>(m_raw);
    // Skips to the next multiple of 32: a remainder of 8 skips 24 bytes, and the outer modulo
    // turns a remainder of 0 into no skip instead of 32.
    m_base = static_cast<uint8_t*>(m_raw) + ((kAlign - raw % kAlign) % kAlign);
    m_arenaSize = size;
    SCacheBlock& free = m_blocks.emplace_back();
    free.kind = SCacheBlock::FREE;
    free.heap = this;
    free.address = m_base;
    free.size = size;
    return 0;
}

SCacheBlock* SCacheHeap::Alloc(int32_t size) {
    if (size < 0 || size > INT32_MAX - (kAlign - 1)) return nullptr;
    // Rounds up to a multiple of 32, so 33 takes 64; the check above keeps the addition from
    // overflowing.
    int32_t a = (size + kAlign - 1) & ~(kAlign - 1);
    for (Iter it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        if (it->kind != SCacheBlock::FREE || it->size < a) continue;
        Iter used = it;
        if (it->size > a) {
            // The used part comes off the front and is inserted before the remainder, which keeps
            // the list in address order.
            used = m_blocks.emplace(it);
            used->heap = this;
            used->address = it->address;
            used->size = a;
            it->address += a;
            it->size -= a;
        }
        used->kind = SCacheBlock::USED;
        used->requestedSize = size;
        used->position = used;
        used->hasPosition = true;
        OnAlloc(&*used);
        return &*used;
    }
    return nullptr;
}

void SCacheHeap::Free(SCacheBlock* block) {
    if (!block || block->heap != this || !block->hasPosition || block->kind != SCacheBlock::USED)
        return;
    OnFree(block);
    Iter it = block->position;
    it->kind = SCacheBlock::FREE;
    // Merging backward first lets the forward merge grow the same descriptor: free 32, freed 64
    // and free 96 end as one block of 192.
    if (it != m_blocks.begin()) {
        Iter prev = std::prev(it);
        if (prev->kind == SCacheBlock::FREE) {
            prev->size += it->size;
            Erase(it);
            it = prev;
        }
    }
    Iter next = std::next(it);
    if (next != m_blocks.end() && next->kind == SCacheBlock::FREE) {
        it->size += next->size;
        Erase(next);
    }
}

void SCacheHeap::Compact() {
    if (m_blocks.size() < 2) return;
    Iter last = std::prev(m_blocks.end());
    int32_t gap = 0;
    for (Iter it = m_blocks.begin(); it != m_blocks.end();) {
        Iter next = std::next(it);
        if (it != last && it->kind == SCacheBlock::FREE) {
            gap += it->size;
            Erase(it);
        } else if (gap) {
            // The hook runs while the block still holds its old address, which the copy needs as
            // its source.
            if (it->kind == SCacheBlock::USED) OnMove(&*it, it->address - gap);
            it->address -= gap;
        }
        it = next;
    }
    uint8_t* end = m_base + m_arenaSize;
    if (last->kind == SCacheBlock::FREE) {
        last->size = static_cast<int32_t>(end - last->address);
        return;
    }
    SCacheBlock& free = m_blocks.emplace_back();
    free.kind = SCacheBlock::FREE;
    free.heap = this;
    free.address = last->address + last->size;
    free.size = static_cast<int32_t>(end - free.address);
}

void SCacheHeap::OnAlloc(SCacheBlock*) {}

void SCacheHeap::OnMove(SCacheBlock* block, void* newAddress) {
    if (block->size > 0) std::memmove(newAddress, block->address, static_cast<size_t>(block->size));
}

void SCacheHeap::OnFree(SCacheBlock*) {}

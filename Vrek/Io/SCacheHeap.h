#pragma once
// The cache archive's memory: one arena cut into blocks of multiples of 32 bytes, handed
// out as handles because compaction moves used blocks.
#include <cstdint>
#include <list>

class SCacheHeap;

// Descriptor of one block. A used block's descriptor stays put while the block moves, so
// the owner keeps the handle and asks it for the current address.
class SCacheBlock {
public:
    enum Kind : int32_t { FREE = 1, USED = 2 };

    void* GetAddress() const { return address; }
    int32_t GetRequestedSize() const { return requestedSize; }

    int32_t kind = FREE;
    SCacheHeap* heap = nullptr;
    uint8_t* address = nullptr;
    int32_t size = 0;
    int32_t requestedSize = 0;
    // The descriptor's place in its heap's list; set while the block is handed out.
    std::list<SCacheBlock>::iterator position{};
    bool hasPosition = false;
};

class SCacheHeap {
public:
    static constexpr int32_t kAlign = 32;

    SCacheHeap() = default;
    virtual ~SCacheHeap();
    SCacheHeap(const SCacheHeap&) = delete;
    SCacheHeap& operator=(const SCacheHeap&) = delete;

    // Takes an arena of size bytes (a second call drops the old arena and every handle).
    virtual int32_t Init(int32_t size);
    // First fit; null when no free block is large enough (the owner compacts and retries).
    virtual SCacheBlock* Alloc(int32_t size);
    // Returns a used block of this heap and merges it with its free neighbours; a null,
    // foreign or already free handle is ignored.
    virtual void Free(SCacheBlock* block);
    // Slides the used blocks to the start, leaving one free block at the end.
    virtual void Compact();
    // Hooks of derived heaps.
    virtual void OnAlloc(SCacheBlock* block);
    virtual void OnMove(SCacheBlock* block, void* newAddress);
    virtual void OnFree(SCacheBlock* block);

private:
    friend class SCacheHeapProbe;

    using Iter = std::list<SCacheBlock>::iterator;
    void Erase(Iter it);
    void ReleaseArena();

    std::list<SCacheBlock> m_blocks;
    void* m_raw = nullptr;
    uint8_t* m_base = nullptr;
    int32_t m_arenaSize = 0;
};

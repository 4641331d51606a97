#pragma once
// The draw list of one frame and the frame's packet memory. Drawables are entered into
// priority buckets during DRAW and drawn in list order in BEGIN; a higher bucket is drawn
// earlier. Buckets are pre-chained, so entering is constant time and allocates nothing
// once the entry pool has grown to a frame's needs.
#include <cstdint>
#include <vector>

class SGpObj;

// One place in the draw list.
struct SGpPacketEntry {
    SGpPacketEntry* next;
    SGpObj* object; // null in a bucket's sentinel
};

class SGpPacketList {
public:
    SGpPacketList() = default;
    SGpPacketList(const SGpPacketList&) = delete;
    SGpPacketList& operator=(const SGpPacketList&) = delete;
    virtual ~SGpPacketList();

    // 2^bits buckets and a first chunk of 16 entries; 0, or -1 when memory runs out.
    // Clear must follow before the list is used.
    virtual int32_t Init(int32_t bits);
    // Links other in after the entries of bucket prio; entries appended to prio later
    // still come before it.
    virtual void Splice(int32_t prio, SGpPacketList* other);
    // Enters obj at the end of its bucket; null when the entry pool is exhausted.
    virtual SGpPacketEntry* Append(int32_t prio, SGpObj* obj);
    // Enters obj at the front of its bucket; null when the entry pool is exhausted.
    virtual SGpObj* Prepend(int32_t prio, SGpObj* obj);
    // Empties the list for a new frame; the entry chunks stay allocated.
    virtual void Clear();
    // Draws every entry in list order (also entries added by a Draw further down).
    virtual void Execute();
    // Nests this list into list (null: the graphic manager's main list) at prio.
    virtual void EntryList(SGpPacketList* list, int32_t prio);
    // Nests this list into the graphic manager's target list at prio.
    virtual void EntryPrio(int32_t prio);
    // Nests this list into the target list at the default priority.
    virtual void Entry();
    virtual int32_t GetBits() { return m_bits; }
    virtual int32_t GetBucketCount() { return static_cast<int32_t>(m_buckets.size()); }

    static constexpr int32_t kChunkCount = 16;
    static constexpr int32_t kFirstChunk = 16;

private:
    struct Bucket {
        SGpPacketEntry* tail;
        SGpPacketEntry sentinel;
    };
    SGpPacketEntry* Take();
    bool Grow();
    void ReleaseChunks();

    int32_t m_bits = 0;
    uint32_t m_mask = 0;
    SGpPacketEntry* m_head = nullptr;
    std::vector<Bucket> m_buckets;
    SGpPacketEntry* m_chunks[kChunkCount] = {};
    int32_t m_used = 0;
    int32_t m_chunkIndex = 0;
    int32_t m_chunkCapacity = kFirstChunk;
};

// A bump allocator reset every frame, for packets that live for one frame. The memory is
// uninitialised; callers construct in place and never destroy.
class SGpPacketBuffer {
public:
    SGpPacketBuffer();
    SGpPacketBuffer(const SGpPacketBuffer&) = delete;
    SGpPacketBuffer& operator=(const SGpPacketBuffer&) = delete;
    virtual ~SGpPacketBuffer();

    // size bytes, allocations aligned to alignment; 0, or -1 when memory runs out.
    virtual int32_t Init(int32_t size, uint32_t alignment);
    // The next size bytes rounded up to the alignment; null (and a trace) when they do
    // not fit.
    virtual void* Alloc(int32_t size);
    // Forgets every allocation of the frame.
    virtual void Reset();

private:
    friend class SGpPacketBufferProbe;

    std::vector<void*> m_record;
    uint8_t* m_block = nullptr;
    uint8_t* m_base = nullptr;
    uint8_t* m_end = nullptr;
    uint8_t* m_cursor = nullptr;
    uint32_t m_alignment = 16;
};

// Index to text: -1 "packet allocation error"; null for other indices.
const char* PacketText(int32_t index);

// The current packet buffer (the graphic manager's), null when none exists.
SGpPacketBuffer* GetPacketBuffer();

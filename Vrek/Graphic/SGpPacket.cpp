/*
 * Runs queued drawables in priority order and hands out scratch memory from a single block. A list
 * goes through Init, then Clear, and is then filled by Append or Prepend, which link entries into
 * the bucket their priority selects. Clear chains the buckets from highest to lowest, so Execute
 * draws bucket 0 last. Splice hangs a whole list into a bucket of another. The packet buffer works
 * apart from this: it moves a cursor through its block until Reset takes everything back.
 */
#include "Vrek/Headers/SGpPacket.h"

#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SMemory.h"

#include <cstdint>
#include <new>

namespace {
SGpPacketBuffer* g_currentBuffer = nullptr;
} // namespace

SGpPacketList::~SGpPacketList() {
    ReleaseChunks();
}

void SGpPacketList::ReleaseChunks() {
    for (SGpPacketEntry*& chunk : m_chunks) {
        delete[] chunk;
        chunk = nullptr;
    }
}

int32_t SGpPacketList::Init(int32_t bits) {
    // The mask keeps a priority's low bits: bits = 4 gives 16 buckets, so priority 18 lands in
    // bucket 2 and -1 in bucket 15.
    const uint32_t count = 1u << (bits & 31);
    try {
        if (count > m_buckets.capacity()) m_buckets.reserve(count);
    } catch (const std::exception&) {
        return -1;
    }
    if (m_buckets.capacity() < count) return -1;
    ReleaseChunks();
    m_chunks[0] = new (std::nothrow) SGpPacketEntry[kFirstChunk];
    if (!m_chunks[0]) return -1;
    m_buckets.resize(count);
    m_head = nullptr; // unchained until Clear
    m_bits = bits;
    m_mask = count - 1;
    m_used = 0;
    m_chunkIndex = 0;
    m_chunkCapacity = kFirstChunk;
    return 0;
}

void SGpPacketList::Clear() {
    if (m_buckets.empty() && Init(0) < 0) return;
    const size_t count = m_buckets.size();
    // An empty bucket still links on through its sentinel to the next lower one. These pointers
    // lead into m_buckets, so its storage must not move while the chain is in use.
    for (size_t i = count - 1; i > 0; --i) {
        Bucket& b = m_buckets[i];
        b.tail = &b.sentinel;
        b.sentinel.next = &m_buckets[i - 1].sentinel;
        b.sentinel.object = nullptr;
    }
    m_buckets[0].tail = &m_buckets[0].sentinel;
    m_buckets[0].sentinel = {nullptr, nullptr};
    m_head = &m_buckets[count - 1].sentinel;
    m_used = 0;
    m_chunkIndex = 0;
    m_chunkCapacity = kFirstChunk;
}

bool SGpPacketList::Grow() {
    const int32_t next = m_chunkIndex + 1;
    if (next >= kChunkCount) return false;
    // Chunks outlive Clear and are reused at the size they were made with: chunk k holds
    // kFirstChunk * 2^k entries. Full chunks stay put, so linked entries never move.
    if (!m_chunks[next]) {
        m_chunks[next] = new (std::nothrow) SGpPacketEntry[size_t(m_chunkCapacity) * 2];
        if (!m_chunks[next]) return false;
    }
    m_used = 0;
    m_chunkIndex = next;
    m_chunkCapacity *= 2;
    return true;
}

SGpPacketEntry* SGpPacketList::Take() {
    // A list that was never cleared has no chain to enter into.
    if (!m_head || !m_chunks[m_chunkIndex]) return nullptr;
    if (m_used == m_chunkCapacity && !Grow()) return nullptr;
    return &m_chunks[m_chunkIndex][m_used++];
}

SGpPacketEntry* SGpPacketList::Append(int32_t prio, SGpObj* obj) {
    SGpPacketEntry* e = Take();
    if (!e) return nullptr;
    Bucket& b = m_buckets[uint32_t(prio) & m_mask];
    e->next = b.tail->next;
    e->object = obj;
    b.tail->next = e;
    b.tail = e;
    return e;
}

SGpObj* SGpPacketList::Prepend(int32_t prio, SGpObj* obj) {
    SGpPacketEntry* e = Take();
    if (!e) return nullptr;
    Bucket& b = m_buckets[uint32_t(prio) & m_mask];
    // In an empty bucket the new entry is also the last; with the tail left on the sentinel, a
    // later Append would go in front of it.
    if (b.tail == &b.sentinel) b.tail = e;
    e->next = b.sentinel.next;
    e->object = obj;
    b.sentinel.next = e;
    return obj;
}

void SGpPacketList::Execute() {
    if (!m_head) return;
    for (SGpPacketEntry* e = m_head->next; e; e = e->next)
        if (e->object) e->object->Draw();
}

void SGpPacketList::Splice(int32_t prio, SGpPacketList* other) {
    // A list nested into itself, or one never cleared, would break the chain.
    if (!other || other == this || !m_head || !other->m_head) return;
    SGpPacketEntry* t = m_buckets[uint32_t(prio) & m_mask].tail;
    // The nested chain ends at its bucket 0, so that end is led on to what followed t. The tail
    // here stays at t: entries appended later draw before the nested list. Splicing it again at
    // the same tail without a Clear would close a loop.
    SGpPacketEntry* b0 = other->m_buckets[0].tail;
    b0->next = t->next;
    t->next = other->m_head;
}

void SGpPacketList::EntryList(SGpPacketList* list, int32_t prio) {
    if (!list) {
        SGpDrawTarget* t = GpGetDrawTarget();
        list = t ? t->mainList : nullptr;
    }
    if (list) list->Splice(prio, this);
}

void SGpPacketList::EntryPrio(int32_t prio) {
    SGpDrawTarget* t = GpGetDrawTarget();
    if (t && t->targetList) t->targetList->Splice(prio, this);
}

void SGpPacketList::Entry() {
    SGpDrawTarget* t = GpGetDrawTarget();
    if (t && t->targetList) t->targetList->Splice(t->defaultPriority, this);
}

const char* PacketText(int32_t index) {
    return index == -1 ? "packet allocation error" : nullptr;
}

SGpPacketBuffer* GetPacketBuffer() {
    return g_currentBuffer;
}

SGpPacketBuffer::SGpPacketBuffer() {
    g_currentBuffer = this;
}

SGpPacketBuffer::~SGpPacketBuffer() {
    Reset();
    MemFree(m_block);
    if (g_currentBuffer == this) g_currentBuffer = nullptr;
}

int32_t SGpPacketBuffer::Init(int32_t size, uint32_t alignment) {
    MemFree(m_block);
    m_block = m_base = m_end = m_cursor = nullptr;
    m_record.clear();
    if (size < 0) return -1;
    m_block = static_cast<uint8_t*>(MemAlloc(size_t(size)));
    if (!m_block) return -1;
    if (alignment == 0) alignment = 1;
    const uintptr_t a = reinterpret_cast<uintptr_t>(m_block);
    // With alignment 16 and an address ending in hex 8, the usable part begins 8 bytes in. A pad
    // as large as the block leaves no room.
    const uintptr_t pad = (alignment - a % alignment) % alignment;
    m_base = m_block + (pad < uintptr_t(size) ? pad : uintptr_t(size));
    m_end = m_block + size;
    m_cursor = m_base;
    try {
        m_record.reserve(size_t(size) / 64);
    } catch (const std::exception&) {
        return -1;
    }
    m_alignment = alignment;
    return 0;
}

void* SGpPacketBuffer::Alloc(int32_t size) {
    // Rounding up keeps the cursor aligned: 10 bytes take 16 at alignment 16. A negative size
    // becomes a value too large to fit and is refused below.
    const uint64_t rounded =
        size < 0 ? UINT64_MAX : (uint64_t(size) + m_alignment - 1) / m_alignment * m_alignment;
    if (m_cursor >= m_end || rounded > uint64_t(m_end - m_cursor)) {
        DebugTrace("%s(%d) : %s\n", "SGpPacket", 71, PacketText(-1));
        return nullptr;
    }
    void* p = m_cursor;
    try {
        m_record.push_back(p);
    } catch (const std::exception&) {
        return nullptr;
    }
    m_cursor += rounded;
    return p;
}

void SGpPacketBuffer::Reset() {
    // The swap frees the record's storage as well. No destructors run for objects in the block,
    // whose bytes Alloc hands out again.
    std::vector<void*>().swap(m_record);
    m_cursor = m_base;
}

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
    for (SGpPacketEntry*& chunk : chunks_) {
        delete[] chunk;
        chunk = nullptr;
    }
}

int32_t SGpPacketList::Init(int32_t bits) {
    const uint32_t count = 1u << (bits & 31);
    try {
        if (count > buckets_.capacity()) buckets_.reserve(count);
    } catch (const std::exception&) {
        return -1;
    }
    if (buckets_.capacity() < count) return -1;
    ReleaseChunks();
    chunks_[0] = new (std::nothrow) SGpPacketEntry[kFirstChunk];
    if (!chunks_[0]) return -1;
    buckets_.resize(count);
    head_ = nullptr; // unchained until Clear
    bits_ = bits;
    mask_ = count - 1;
    used_ = 0;
    chunkIndex_ = 0;
    chunkCapacity_ = kFirstChunk;
    return 0;
}

void SGpPacketList::Clear() {
    if (buckets_.empty() && Init(0) < 0) return;
    const size_t count = buckets_.size();
    for (size_t i = count - 1; i > 0; --i) {
        Bucket& b = buckets_[i];
        b.tail = &b.sentinel;
        b.sentinel.next = &buckets_[i - 1].sentinel;
        b.sentinel.object = nullptr;
    }
    buckets_[0].tail = &buckets_[0].sentinel;
    buckets_[0].sentinel = {nullptr, nullptr};
    head_ = &buckets_[count - 1].sentinel;
    used_ = 0;
    chunkIndex_ = 0;
    chunkCapacity_ = kFirstChunk;
}

bool SGpPacketList::Grow() {
    const int32_t next = chunkIndex_ + 1;
    if (next >= kChunkCount) return false;
    if (!chunks_[next]) {
        chunks_[next] = new (std::nothrow) SGpPacketEntry[size_t(chunkCapacity_) * 2];
        if (!chunks_[next]) return false;
    }
    used_ = 0;
    chunkIndex_ = next;
    chunkCapacity_ *= 2;
    return true;
}

SGpPacketEntry* SGpPacketList::Take() {
    // A list that was never cleared has no chain to enter into.
    if (!head_ || !chunks_[chunkIndex_]) return nullptr;
    if (used_ == chunkCapacity_ && !Grow()) return nullptr;
    return &chunks_[chunkIndex_][used_++];
}

SGpPacketEntry* SGpPacketList::Append(int32_t prio, SGpObj* obj) {
    SGpPacketEntry* e = Take();
    if (!e) return nullptr;
    Bucket& b = buckets_[uint32_t(prio) & mask_];
    e->next = b.tail->next;
    e->object = obj;
    b.tail->next = e;
    b.tail = e;
    return e;
}

SGpObj* SGpPacketList::Prepend(int32_t prio, SGpObj* obj) {
    SGpPacketEntry* e = Take();
    if (!e) return nullptr;
    Bucket& b = buckets_[uint32_t(prio) & mask_];
    if (b.tail == &b.sentinel) b.tail = e;
    e->next = b.sentinel.next;
    e->object = obj;
    b.sentinel.next = e;
    return obj;
}

void SGpPacketList::Execute() {
    if (!head_) return;
    for (SGpPacketEntry* e = head_->next; e; e = e->next)
        if (e->object) e->object->Draw();
}

void SGpPacketList::Splice(int32_t prio, SGpPacketList* other) {
    // A list nested into itself, or one never cleared, would break the chain.
    if (!other || other == this || !head_ || !other->head_) return;
    SGpPacketEntry* t = buckets_[uint32_t(prio) & mask_].tail;
    SGpPacketEntry* b0 = other->buckets_[0].tail;
    b0->next = t->next;
    t->next = other->head_;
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
    MemFree(block_);
    if (g_currentBuffer == this) g_currentBuffer = nullptr;
}

int32_t SGpPacketBuffer::Init(int32_t size, uint32_t alignment) {
    MemFree(block_);
    block_ = base_ = end_ = cursor_ = nullptr;
    record_.clear();
    if (size < 0) return -1;
    block_ = static_cast<uint8_t*>(MemAlloc(size_t(size)));
    if (!block_) return -1;
    if (alignment == 0) alignment = 1;
    const uintptr_t a = reinterpret_cast<uintptr_t>(block_);
    const uintptr_t pad = (alignment - a % alignment) % alignment;
    base_ = block_ + (pad < uintptr_t(size) ? pad : uintptr_t(size));
    end_ = block_ + size;
    cursor_ = base_;
    try {
        record_.reserve(size_t(size) / 64);
    } catch (const std::exception&) {
        return -1;
    }
    alignment_ = alignment;
    return 0;
}

void* SGpPacketBuffer::Alloc(int32_t size) {
    const uint64_t rounded =
        size < 0 ? UINT64_MAX : (uint64_t(size) + alignment_ - 1) / alignment_ * alignment_;
    if (cursor_ >= end_ || rounded > uint64_t(end_ - cursor_)) {
        DebugTrace("%s(%d) : %s\n", "SGpPacket", 71, PacketText(-1));
        return nullptr;
    }
    void* p = cursor_;
    try {
        record_.push_back(p);
    } catch (const std::exception&) {
        return nullptr;
    }
    cursor_ += rounded;
    return p;
}

void SGpPacketBuffer::Reset() {
    std::vector<void*>().swap(record_);
    cursor_ = base_;
}

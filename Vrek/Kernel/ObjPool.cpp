/*
 * Owns the raw memory behind a pool: one sized buffer, then extension blocks whose slot indices
 * continue where the storage before them ends. Resize replaces all of it with a single buffer,
 * while Extend only adds a block, so slot addresses stay valid. No element is constructed or
 * destroyed here; ObjPool destroys its elements before the storage goes.
 */
#include "Vrek/Kernel/ObjPool.h"

#include "Vrek/Kernel/SMemory.h"

#include <cstring>
#include <limits>

namespace {
// (n + 1) slots, or 0 when that does not fit a size.
size_t BytesFor(int64_t slots, size_t slotSize) {
    if (slots <= 0) return 0;
    if (uint64_t(slots) > std::numeric_limits<size_t>::max() / slotSize) return 0;
    return size_t(slots) * slotSize;
}
} // namespace

ObjPoolSlots::~ObjPoolSlots() {
    FreeExtensions();
    MemFree(m_buffer);
}

uint8_t* ObjPoolSlots::AlignUp(uint8_t* p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return p + ((kAlign - a % kAlign) % kAlign);
}

void ObjPoolSlots::FreeExtensions() {
    for (Block& b : m_extensions)
        MemFree(b.memory);
    m_extensions.clear();
}

int32_t ObjPoolSlots::Resize(int32_t n) {
    if (n < 0) return -1;
    // The extra slot gives AlignUp room to move the base by up to 31 bytes; adding it in 64 bits
    // keeps INT32_MAX from overflowing.
    size_t bytes = BytesFor(int64_t(n) + 1, m_slotSize);
    if (bytes == 0) return -1;
    uint8_t* buffer = static_cast<uint8_t*>(MemAlloc(bytes));
    if (!buffer) return -1;
    size_t kept = bytes < m_bufferBytes ? bytes : m_bufferBytes;
    if (kept) std::memcpy(buffer, m_buffer, kept);
    std::memset(buffer + kept, 0, bytes - kept);
    MemFree(m_buffer);
    FreeExtensions();
    m_buffer = buffer;
    m_bufferBytes = bytes;
    m_base = AlignUp(buffer);
    m_firstCount = n;
    m_count = n;
    return 0;
}

int32_t ObjPoolSlots::Extend(int32_t n) {
    if (n <= m_count) return 0;
    int32_t added = n - m_count;
    size_t bytes = BytesFor(int64_t(added) + 1, m_slotSize);
    if (bytes == 0) return -1;
    try {
        // Reserving first means the later push_back cannot throw and lose the new memory.
        m_extensions.reserve(m_extensions.size() + 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    uint8_t* memory = static_cast<uint8_t*>(MemAlloc(bytes));
    if (!memory) return -1;
    std::memset(memory, 0, bytes);
    m_extensions.push_back(Block{memory, AlignUp(memory), m_count, added});
    m_count = n;
    return 0;
}

uint8_t* ObjPoolSlots::AtExtension(int32_t i) const {
    // Blocks lie in rising index order without gaps, so the first one that ends past i holds it.
    for (const Block& b : m_extensions) {
        if (i < b.first + b.count) return b.base + size_t(i - b.first) * m_slotSize;
    }
    return nullptr;
}

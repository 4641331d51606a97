#pragma once
// The engine's LZ block codec. A block is a 20-byte header, a control part (literal run
// lengths, match distances and lengths) and a literal part, stored unchanged in cache
// archives and replay files.
#include <cstddef>
#include <cstdint>

// Header fields of an LZ block, little-endian in the block.
struct LzHeader {
    uint16_t format;   // always 1
    uint16_t method;   // the level the block was packed with
    uint32_t total;    // 20 + control + literal
    uint32_t control;  // control part bytes
    uint32_t literal;  // literal part bytes
    uint32_t unpacked; // size of the data
};

inline constexpr uint32_t kLzHeaderSize = 20;

// Reads the header of a block of `available` bytes and checks that it describes a block that
// fits them: format 1, total not 0, total = 20 + control + literal, total <= available.
bool LzReadHeader(const void* block, size_t available, LzHeader* out);

// Forward copy of n bytes; sources and destinations of the codec never overlap.
void LzCopy(void* dst, const void* src, size_t n);

class SLzPack {
public:
    SLzPack() = default;
    virtual ~SLzPack();
    SLzPack(const SLzPack&) = delete;
    SLzPack& operator=(const SLzPack&) = delete;

    // Takes a copy of the block at `block`, which has `available` readable bytes. Null holds
    // nothing and succeeds; a header that does not describe a block within them is refused.
    virtual int32_t Assign(const void* block, size_t available);
    // Packs size bytes at level 1 to 4 (the control coding of that method) or 5 (literals).
    virtual int32_t Compress(const void* src, int32_t size, int32_t level);
    // Unpacks the held block into dst, which has room for `capacity` bytes. Every run length,
    // distance and length is checked against the parts and the output: a damaged block, a
    // block larger than capacity or an unknown method gives -1.
    virtual int32_t Expand(void* dst, size_t capacity);
    virtual uint32_t GetOriginalSize() { return m_unpackedSize; }
    virtual void* GetData() { return m_block; }
    virtual uint32_t GetPackedSize() { return m_packedSize; }

private:
    void Release();

    uint32_t m_unpackedSize = 0;
    uint32_t m_packedSize = 0;
    uint8_t* m_block = nullptr;
};

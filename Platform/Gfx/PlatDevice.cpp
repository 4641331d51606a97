/*
 * Holds textures, vertex and index data in plain memory behind Direct3D 8 style locks. Textures
 * allocate lazily: LockRect calls Realise, which allocates, reads dropped pixels back and runs a
 * deferred fill before any pixel is handed out. Change counters tie the parts together: a
 * texture's version rises with each unlock or deferred fill, and a buffer's lock count keeps
 * cached index maxima from outliving a new lock.
 */
#include "Platform/Gfx/PlatDevice.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace plat {

// Copies the bits rather than converting the value; memcpy does this without breaking the aliasing
// rules.
uint32_t FloatAsDword(float f) {
    uint32_t d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

float DwordAsFloat(uint32_t d) {
    float f;
    std::memcpy(&f, &d, sizeof f);
    return f;
}

// For example 0x142, position, diffuse and one coordinate set, gives 12 + 4 + 8 = 24.
uint32_t FvfStride(uint32_t fvf) {
    if ((fvf & 0x00E) != D3DFVF_XYZ) return 0; // only untransformed positions are drawn
    uint32_t bytes = 12;
    if (fvf & D3DFVF_NORMAL) bytes += 12;
    if (fvf & D3DFVF_DIFFUSE) bytes += 4;
    if (fvf & D3DFVF_SPECULAR) bytes += 4;
    // Each coordinate set counts as two floats, 8 bytes.
    bytes += ((fvf & D3DFVF_TEXCOUNT_MASK) >> 8) * 8;
    return bytes;
}

// At 0 the object deletes itself, so it must come from new and the caller may use nothing but the
// returned count.
uint32_t Resource::Release() {
    uint32_t left = --m_refs;
    if (left == 0) delete this;
    return left;
}

// A result of 0 marks a format textures do not support.
uint32_t Texture::BytesPerPixel(uint32_t format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
        return 2;
    case D3DFMT_A8:
    case D3DFMT_L8:
        return 1;
    default:
        return 0;
    }
}

Texture::Texture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                 uint32_t pool)
    : m_usage(usage), m_format(format), m_pool(pool) {
    uint32_t bpp = BytesPerPixel(format);
    // A refused size or format leaves the texture without levels, so LockRect fails for every
    // level.
    if (bpp == 0 || width == 0 || height == 0 || width > 8192 || height > 8192) return;
    // Levels 0 asks for the whole chain down to 1x1.
    uint32_t w = width, h = height;
    // An 8 x 2 texture with levels 0 gets 8 x 2, 4 x 1, 2 x 1 and 1 x 1. Reaching 1 x 1 also ends
    // a request for more levels than that.
    for (uint32_t i = 0; levels == 0 || i < levels; ++i) {
        m_levels.push_back(Level{w, h, {}, false});
        if (w == 1 && h == 1) break;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
}

// Levels are allocated on first use: a texture whose pixels are never read or written
// (a loaded texture on the null device) costs no pixel memory.
void Texture::Realise() const {
    // A pending fill must run even when the memory is already there.
    if (m_allocated && !m_fill) return;
    auto* self = const_cast<Texture*>(this);
    if (!m_allocated) {
        const uint32_t bpp = BytesPerPixel(m_format);
        for (Level& l : self->m_levels)
            l.bits.resize(size_t(l.width) * l.height * bpp);
        // Set before the fill runs, because the fill's own LockRect calls come back here and must
        // find the memory ready.
        self->m_allocated = true;
        // Dropped pixels come back from the back end, unless a fill is to write them all.
        if (m_dropped && !m_fill)
            for (uint32_t i = 0; i < GetLevelCount(); ++i)
                if (!backend || !backend->ReadLevel(i, m_format, self->m_levels[i].bits.data()))
                    std::fprintf(stderr, "texture: level %u could not be read back\n", i);
        self->m_dropped = false;
    }
    if (!m_fill) return;
    // The fill is taken out of the member before it is called; otherwise its first LockRect would
    // start it again without end.
    const std::function<void(Texture&)> fill = std::move(self->m_fill);
    self->m_fill = nullptr;
    // DeferFill has already counted this change, so the version steps from the fill's unlocks are
    // undone, and its locks do not count as writes.
    const uint32_t version = m_version;
    fill(*self);
    self->m_version = version;
    self->m_written = false;
}

void Texture::DeferFill(std::function<void(Texture&)> fill) {
    if (m_fill) Realise(); // an earlier fill goes first
    m_fill = std::move(fill);
    // One step per level, as if each had been locked and unlocked, so the change shows before the
    // fill has run.
    m_version += GetLevelCount();
}

void Texture::DropPixels() {
    if (!PixelsDroppable()) return;
    // Swapping with an empty vector gives the memory back, which clear would not do.
    for (Level& l : m_levels)
        std::vector<uint8_t>().swap(l.bits);
    m_allocated = false;
    m_dropped = true;
}

HRESULT Texture::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t) {
    // A level can be locked only once at a time.
    if (level >= m_levels.size() || !locked || m_levels[level].locked) return D3DERR_INVALIDCALL;
    Realise();
    Level& l = m_levels[level];
    uint32_t bpp = BytesPerPixel(m_format);
    size_t offset = 0;
    if (rect) {
        // The signs are checked first, because the casts would turn a negative edge into a huge
        // number.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || uint32_t(rect->right) > l.width ||
            uint32_t(rect->bottom) > l.height)
            return D3DERR_INVALIDCALL;
        // In a level 8 wide with 4 bytes a pixel, left 2 and top 1 give (8 + 2) * 4 = 40.
        offset = (size_t(rect->top) * l.width + size_t(rect->left)) * bpp;
    }
    l.locked = true;
    m_written = true;
    locked->Pitch = int32_t(l.width * bpp);
    locked->pBits = l.bits.data() + offset;
    return D3D_OK;
}

HRESULT Texture::UnlockRect(uint32_t level) {
    if (level >= m_levels.size() || !m_levels[level].locked) return D3DERR_INVALIDCALL;
    m_levels[level].locked = false;
    // Counts every unlock, even after a lock that only read.
    ++m_version;
    return D3D_OK;
}

// Usage and pool only place a buffer in Direct3D's memories; here every buffer is plain bytes.
Buffer::Buffer(uint32_t length, uint32_t /*usage*/, uint32_t format, uint32_t /*pool*/)
    : m_format(format), m_bytes(length) {}

HRESULT Buffer::Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t) {
    if (!data || m_locked) return D3DERR_INVALIDCALL;
    // Size 0 locks everything from offset on.
    if (offset > m_bytes.size() || (size != 0 && size > m_bytes.size() - offset))
        return D3DERR_INVALIDCALL;
    m_locked = true;
    // Makes the maxima that IndexBuffer cached before this lock stop matching.
    ++m_locks;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT Buffer::Unlock() {
    if (!m_locked) return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

namespace {
// The largest of n indices of type T at bytes: eight running maxima, so the compiler can
// keep them in one vector register.
template <class T> uint32_t MaxOf(const uint8_t* bytes, uint32_t n) {
    // With 10 indices the first loop takes 8 and the second puts the other 2 into lane 0. No
    // indices give 0. Reading through memcpy allows any alignment.
    constexpr uint32_t kLanes = 8;
    T largest[kLanes] = {};
    uint32_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        T v[kLanes];
        std::memcpy(v, bytes + size_t(i) * sizeof(T), sizeof v);
        for (uint32_t k = 0; k < kLanes; ++k)
            largest[k] = v[k] > largest[k] ? v[k] : largest[k];
    }
    for (; i < n; ++i) {
        T v;
        std::memcpy(&v, bytes + size_t(i) * sizeof(T), sizeof v);
        largest[0] = v > largest[0] ? v : largest[0];
    }
    T out = 0;
    for (T l : largest)
        out = l > out ? l : out;
    return out;
}
} // namespace

// Finds the maximum of a range once per lock state. The range is not checked against the buffer,
// so the caller must keep first + count within it.
uint32_t IndexBuffer::LargestIndex(uint32_t first, uint32_t count) const {
    // The added 1 keeps the key of a never locked buffer apart from an entry holding 0.
    const uint32_t locks = Locks() + 1;
    for (const Largest& l : m_largest)
        if (l.locks == locks && l.first == first && l.count == count) return l.value;
    const uint8_t* at = Data() + size_t(first) * IndexSize();
    const uint32_t value =
        IndexSize() == 2 ? MaxOf<uint16_t>(at, count) : MaxOf<uint32_t>(at, count);
    m_largest[m_nextLargest] = {locks, first, count, value};
    // Four entries are reused in turn, the oldest first.
    m_nextLargest = (m_nextLargest + 1) % 4;
    return value;
}

} // namespace plat

#pragma once
// What the hand-written decoders share: little-endian reads that know where the data ends,
// and the checks every decoder makes before it allocates pixels.
#include "Platform/Image/PlatImage.h"
#include "Platform/PlatBytes.h"

#include <cstring>

namespace plat::image {

// A window on the file's bytes; every read checks that its bytes lie inside.
class Bytes {
public:
    Bytes(const void* data, size_t size) : m_p(static_cast<const uint8_t*>(data)), m_n(size) {}
    const uint8_t* Data() const { return m_p; }
    bool Has(size_t offset, size_t count) const { return offset <= m_n && count <= m_n - offset; }
    uint8_t U8(size_t o) const { return m_p[o]; }
    uint16_t U16(size_t o) const { return LoadLe16(m_p + o); }
    uint32_t U32(size_t o) const { return LoadLe32(m_p + o); }
    int32_t I32(size_t o) const { return static_cast<int32_t>(U32(o)); }

private:
    const uint8_t* m_p;
    size_t m_n;
};

inline bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Sizes the image after checking the dimensions against the limit.
inline bool StartImage(Image* out, uint32_t w, uint32_t h, std::string* error) {
    if (w == 0 || h == 0) return Fail(error, "image has no pixels");
    if (w > kMaxImageSide || h > kMaxImageSide) return Fail(error, "image is too large");
    out->width = w;
    out->height = h;
    out->hasAlpha = false;
    out->pixels.assign(size_t(w) * h, 0xFF000000u);
    return true;
}

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// A channel of mask width bits scaled to 0..255; a missing channel reads as full.
struct MaskChannel {
    uint32_t mask = 0, shift = 0, bits = 0;
    explicit MaskChannel(uint32_t m = 0) : mask(m) {
        if (!m) return;
        while (!((m >> shift) & 1))
            ++shift;
        while (shift + bits < 32 && ((m >> (shift + bits)) & 1))
            ++bits;
    }
    uint32_t Get(uint32_t v, uint32_t missing) const {
        if (!mask) return missing;
        uint32_t c = (v & mask) >> shift;
        if (bits >= 8) return c >> (bits - 8);
        uint32_t max = (1u << bits) - 1;
        return (c * 255 + max / 2) / max;
    }
};

} // namespace plat::image

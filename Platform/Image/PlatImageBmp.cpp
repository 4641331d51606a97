// Windows bitmaps: the core and info headers, 1/4/8-bit palettes, 16/24/32-bit pixels with
// or without bit-field masks, bottom-up or top-down. Compressed (RLE) bitmaps are refused.
#include "Platform/Image/PlatImage.h"
#include "Platform/Image/PlatImageRead.h"

namespace plat {

namespace {
// The alpha variant brings a fourth mask, for alpha, besides those for red, green and blue.
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;
}

bool DecodeBmp(const void* data, size_t size, Image* out, std::string* error) {
    using image::Fail;
    image::Bytes b(data, size);
    // 18 bytes cover the 14-byte file header and the size field that opens the next header.
    if (!b.Has(0, 18) || b.U8(0) != 'B' || b.U8(1) != 'M') return Fail(error, "BMP: no header");
    const uint32_t pixelOffset = b.U32(10);
    const uint32_t headerSize = b.U32(14);
    if (headerSize < 12 || !b.Has(14, headerSize)) return Fail(error, "BMP: header cut short");
    int32_t width, height;
    uint32_t bits, compression = kBiRgb, paletteCount = 0, paletteEntry = 4;
    // The 12-byte core header has 16-bit sizes, 3-byte palette entries and no compression field,
    // so the defaults above stand.
    if (headerSize == 12) {
        width = b.U16(18);
        height = static_cast<int16_t>(b.U16(20));
        bits = b.U16(24);
        paletteEntry = 3;
    } else {
        if (headerSize < 40) return Fail(error, "BMP: unknown header");
        width = b.I32(18);
        height = b.I32(22);
        bits = b.U16(28);
        compression = b.U32(30);
        paletteCount = b.U32(46);
    }
    const bool topDown = height < 0;
    // INT32_MIN is refused because negating it below would overflow.
    if (width <= 0 || height == 0 || height == INT32_MIN) return Fail(error, "BMP: bad size");
    const uint32_t w = uint32_t(width), h = uint32_t(topDown ? -height : height);
    if (w > kMaxImageSide || h > kMaxImageSide) return Fail(error, "image is too large");
    if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields)
        return Fail(error, "BMP: compressed bitmaps are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(error, "BMP: unsupported pixel depth");

    // Masks: given after a 40-byte header (bit fields) or inside a larger one.
    uint32_t masks[4] = {0, 0, 0, 0};
    bool givenMasks = compression != kBiRgb;
    if (givenMasks) {
        // Offset 54 is 14 + 40, so the masks are found at the same place after a 40-byte header or
        // inside a larger one. A header of 56 bytes or more reaches byte 70, which leaves room for
        // the fourth mask.
        uint32_t count = compression == kBiAlphaBitfields || headerSize >= 56 ? 4 : 3;
        if (!b.Has(54, count * 4)) return Fail(error, "BMP: masks cut short");
        for (uint32_t i = 0; i < count; ++i)
            masks[i] = b.U32(54 + i * 4);
    } else if (bits == 16) {
        // Five bits per channel; the top bit belongs to no mask, so the image counts as having no
        // alpha.
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }

    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // A count of 0 means the full palette, such as 16 entries at 4 bits.
        uint32_t count = paletteCount ? paletteCount : 1u << bits;
        if (count > 256) return Fail(error, "BMP: palette too large");
        size_t at =
            14 + size_t(headerSize) + (compression == kBiBitfields && headerSize == 40 ? 12 : 0);
        if (!b.Has(at, size_t(count) * paletteEntry)) return Fail(error, "BMP: palette cut short");
        for (uint32_t i = 0; i < count; ++i) {
            size_t o = at + size_t(i) * paletteEntry;
            palette.push_back(image::Argb(255, b.U8(o + 2), b.U8(o + 1), b.U8(o)));
        }
    }

    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, giving (151 / 32) * 4 = 16
    // bytes. The check below covers all rows at once, so the pixel loop needs no length checks of
    // its own.
    const size_t stride = ((size_t(w) * bits + 31) / 32) * 4;
    if (!b.Has(pixelOffset, stride * h)) return Fail(error, "BMP: pixel data cut short");
    if (!image::StartImage(out, w, h, error)) return false;
    const image::MaskChannel r(masks[0]), g(masks[1]), bl(masks[2]), a(masks[3]);
    bool anyAlpha = false;
    for (uint32_t y = 0; y < h; ++y) {
        // Output is top row first, so a bottom-up file of 3 rows has its stored row 2 read for y =
        // 0.
        const size_t row = pixelOffset + stride * (topDown ? y : h - 1 - y);
        uint32_t* dst = &out->pixels[size_t(y) * w];
        for (uint32_t x = 0; x < w; ++x) {
            if (bits <= 8) {
                size_t bit = size_t(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half.
                uint32_t v = (b.U8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // The palette may hold fewer entries than the depth can index. Failing here leaves
                // out partly filled, so callers must go by the return value.
                if (v >= palette.size()) return Fail(error, "BMP: colour index outside palette");
                dst[x] = palette[v];
                continue;
            }
            if (bits == 24) {
                size_t o = row + size_t(x) * 3;
                dst[x] = image::Argb(255, b.U8(o + 2), b.U8(o + 1), b.U8(o));
                continue;
            }
            uint32_t v = bits == 16 ? b.U16(row + size_t(x) * 2) : b.U32(row + size_t(x) * 4);
            uint32_t alpha = a.Get(v, 255);
            // Depends on an alpha mask being present, not on the alpha values; palette and 24-bit
            // pixels never get here, so those images report no alpha.
            anyAlpha = anyAlpha || masks[3] != 0;
            dst[x] = image::Argb(alpha, r.Get(v, 0), g.Get(v, 0), bl.Get(v, 0));
        }
    }
    out->hasAlpha = anyAlpha;
    return true;
}

} // namespace plat

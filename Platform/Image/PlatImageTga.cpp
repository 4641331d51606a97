// Truevision TGA: colour-mapped, true-colour and grey images, raw or run-length encoded,
// with either origin.
#include "Platform/Image/PlatImage.h"
#include "Platform/Image/PlatImageRead.h"

namespace plat {
namespace {

// One stored pixel of depth bits at o as a colour; the palette has been expanded already.
uint32_t TgaPixel(const image::Bytes& b, size_t o, uint32_t depth, bool grey) {
    switch (depth) {
    case 8:
        // Without grey this is a palette index, not a colour; the convert lambda in DecodeTga
        // looks it up.
        return grey ? image::Argb(255, b.U8(o), b.U8(o), b.U8(o)) : b.U8(o);
    case 15:
    case 16: {
        uint32_t v = b.U16(o);
        uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, bl = v & 31;
        // At depth 16 the top bit is a one-bit alpha. Passing 15 reads the same two bytes but
        // ignores that bit and gives 255.
        uint32_t a = depth == 16 && !(v & 0x8000) ? 0 : 255;
        // Rounds to nearest: 16 becomes (4080 + 15) / 31 = 132, and 31 becomes 255.
        return image::Argb(a, (r * 255 + 15) / 31, (g * 255 + 15) / 31, (bl * 255 + 15) / 31);
    }
    case 24:
        return image::Argb(255, b.U8(o + 2), b.U8(o + 1), b.U8(o));
    default:
        // Depth 32, stored as B, G, R, A, which read little-endian is already an ARGB word.
        return b.U32(o);
    }
}

} // namespace

// Reads header, palette and pixels in file order, with at as the running offset, into seq; a last
// pass flips them into out. A failure after StartImage leaves out sized but not filled with the
// picture.
bool DecodeTga(const void* data, size_t size, Image* out, std::string* error) {
    using image::Fail;
    image::Bytes b(data, size);
    if (!b.Has(0, 18)) return Fail(error, "TGA: header cut short");
    const uint32_t idLength = b.U8(0), mapType = b.U8(1), type = b.U8(2);
    const uint32_t mapFirst = b.U16(3), mapCount = b.U16(5), mapDepth = b.U8(7);
    const uint32_t w = b.U16(12), h = b.U16(14), depth = b.U8(16), descriptor = b.U8(17);
    const uint32_t baseType = type & 7;
    const bool rle = (type & 8) != 0;
    // Masking with ~11 lets through only bits 0, 1 and 3, so the accepted types are 1 to 3 and
    // their run-length forms 9 to 11.
    if (mapType > 1 || (baseType != 1 && baseType != 2 && baseType != 3) || (type & ~11u))
        return Fail(error, "TGA: unknown image type");
    const bool mapped = baseType == 1, grey = baseType == 3;
    if (mapped ? (depth != 8 || mapType != 1)
        : grey ? depth != 8
               : (depth != 15 && depth != 16 && depth != 24 && depth != 32))
        return Fail(error, "TGA: unsupported pixel depth");
    size_t at = 18 + idLength;
    std::vector<uint32_t> palette;
    // A true-colour or grey file may carry a palette as well; it is still read, since its bytes
    // come before the pixels.
    if (mapType == 1) {
        if (mapDepth != 15 && mapDepth != 16 && mapDepth != 24 && mapDepth != 32)
            return Fail(error, "TGA: unsupported palette depth");
        const size_t entry = (mapDepth + 7) / 8;
        if (!b.Has(at, entry * mapCount)) return Fail(error, "TGA: palette cut short");
        for (uint32_t i = 0; i < mapCount; ++i)
            palette.push_back(TgaPixel(b, at + i * entry, mapDepth, false));
        at += entry * mapCount;
    }
    const size_t bpp = (depth + 7) / 8;
    // Checked before the pixels are allocated: raw data whole, run-length data at least one
    // packet for every 128 pixels.
    if (w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide) {
        const size_t pixels = size_t(w) * h;
        // For 300 pixels of 24 bits, run-length data needs at least 3 packets of 1 + 3 bytes, 12
        // in all; raw data needs 900.
        const size_t least = rle ? (pixels + 127) / 128 * (1 + bpp) : pixels * bpp;
        if (!b.Has(at, least)) return Fail(error, "TGA: pixel data cut short");
    }
    if (!image::StartImage(out, w, h, error)) return false;
    // A 16-bit image declares its alpha bit in the descriptor; without it the bit is unused.
    const bool attr = (descriptor & 15) != 0;
    const uint32_t pixelDepth = depth == 16 && !attr ? 15 : depth;
    const size_t count = size_t(w) * h;
    bool alpha = depth == 32 || pixelDepth == 16 || (mapped && (mapDepth == 32 || mapDepth == 16));
    // Pixels in file order, then placed by the origin bits.
    std::vector<uint32_t> seq(count);
    auto convert = [&](size_t o, uint32_t* dst) {
        uint32_t v = TgaPixel(b, o, pixelDepth, grey);
        if (mapped) {
            // Stored indices count from mapFirst: with mapFirst 16 and 4 entries, 16 to 19 are
            // valid. Testing the lower bound first keeps the unsigned subtraction from wrapping.
            if (v < mapFirst || v - mapFirst >= palette.size()) return false;
            v = palette[v - mapFirst];
        }
        *dst = v;
        return true;
    };
    size_t n = 0;
    while (n < count) {
        if (!rle) {
            if (!b.Has(at, bpp * count)) return Fail(error, "TGA: pixel data cut short");
            for (; n < count; ++n, at += bpp)
                if (!convert(at, &seq[n])) return Fail(error, "TGA: colour index outside palette");
            break;
        }
        if (!b.Has(at, 1)) return Fail(error, "TGA: pixel data cut short");
        const uint32_t head = b.U8(at++);
        // The low seven bits hold the length less one: 0x85 repeats one pixel 6 times, 0x05 is
        // followed by 6 separate pixels.
        const size_t run = (head & 0x7F) + 1;
        // Packets may cross from one row to the next, since n counts over the whole image, but may
        // not overrun seq.
        if (run > count - n) return Fail(error, "TGA: run past the last pixel");
        const bool repeat = (head & 0x80) != 0;
        const size_t bytes = repeat ? bpp : bpp * run;
        if (!b.Has(at, bytes)) return Fail(error, "TGA: pixel data cut short");
        // A repeat packet converts the same stored pixel each time; at moves on only after the
        // whole packet.
        for (size_t i = 0; i < run; ++i, ++n)
            if (!convert(at + (repeat ? 0 : i * bpp), &seq[n]))
                return Fail(error, "TGA: colour index outside palette");
        at += bytes;
    }
    const bool topOrigin = (descriptor & 0x20) != 0, rightOrigin = (descriptor & 0x10) != 0;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // With the origin bits clear the file starts at the bottom left, so in an image 4 rows
            // high output row 0 comes from file row 3.
            uint32_t sy = topOrigin ? y : h - 1 - y, sx = rightOrigin ? w - 1 - x : x;
            out->pixels[size_t(y) * w + x] = seq[size_t(sy) * w + sx];
        }
    out->hasAlpha = alpha;
    return true;
}

} // namespace plat

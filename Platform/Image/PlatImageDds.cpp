// DirectDraw surfaces: the first surface only (the loader builds its own mip chain).
// DXT1 to DXT5 blocks are decoded here; DXT2 and DXT4 keep their premultiplied colours.
#include "Platform/Image/PlatImage.h"
#include "Platform/Image/PlatImageRead.h"

namespace plat {
namespace {

// Decodes the first surface of a DDS file into 32-bit ARGB pixels. DecodeDds checks the header and
// data length, sizes the image, then either passes compressed data to DecodeBlocks or unpacks 8 to
// 32-bit pixels through channel masks. DecodeBlocks walks the 4x4 blocks in file order;
// ColourBlock must fill a block's pixels before alpha is merged, because it writes whole words.
// The block readers do no bounds checks of their own and rely on the length tests made before
// them.
constexpr uint32_t kHeaderBytes = 128; // magic and the 124-byte header
constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCc = 0x4, kPfRgb = 0x40,
                   kPfLuminance = 0x20000;

// Packs the first character into the low byte, so the result compares equal to a little-endian U32
// read: "DXT1" gives 0x31545844.
constexpr uint32_t FourCc(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

void Expand565(uint32_t c, uint32_t rgb[3]) {
    uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // Repeating the top bits in the low ones makes full scale reach 255: 31 gives 248 | 7 = 255,
    // and 16 gives 128 | 4 = 132.
    rgb[0] = r << 3 | r >> 2;
    rgb[1] = g << 2 | g >> 4;
    rgb[2] = b << 3 | b >> 2;
}

// The sixteen colours of a colour block at o; fourColour forces the four-colour mode
// (DXT2 to DXT5), else c0 <= c1 selects three colours and transparent black.
void ColourBlock(const image::Bytes& b, size_t o, bool fourColour, uint32_t out[16]) {
    const uint32_t c0 = b.U16(o), c1 = b.U16(o + 2), bits = b.U32(o + 4);
    uint32_t p[4][3];
    Expand565(c0, p[0]);
    Expand565(c1, p[1]);
    uint32_t alpha[4] = {255, 255, 255, 255};
    for (int k = 0; k < 3; ++k) {
        if (fourColour || c0 > c1) {
            // Integer thirds between the end colours: 255 and 0 give 170 here and 85 below.
            p[2][k] = (2 * p[0][k] + p[1][k]) / 3;
            p[3][k] = (p[0][k] + 2 * p[1][k]) / 3;
        } else {
            p[2][k] = (p[0][k] + p[1][k]) / 2;
            p[3][k] = 0;
            // Only index 3 turns transparent; the midpoint at index 2 stays opaque.
            alpha[3] = 0;
        }
    }
    for (int i = 0; i < 16; ++i) {
        // Two bits a pixel, lowest first, row by row: pixel 5 uses bits 10 and 11.
        uint32_t s = (bits >> (2 * i)) & 3;
        out[i] = image::Argb(alpha[s], p[s][0], p[s][1], p[s][2]);
    }
}

// Alpha of an interpolated alpha block (DXT4, DXT5) at o.
void AlphaBlock(const image::Bytes& b, size_t o, uint32_t out[16]) {
    uint32_t a[8];
    a[0] = b.U8(o);
    a[1] = b.U8(o + 1);
    // The order of the end values picks the table. 200 and 60 give six steps between them, 180
    // down to 80; 60 and 160 give four, 80 to 140, plus fixed 0 and 255. Equal ends take the
    // second form.
    if (a[0] > a[1]) {
        for (int i = 1; i < 7; ++i)
            a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
    } else {
        for (int i = 1; i < 5; ++i)
            a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
        a[6] = 0;
        a[7] = 255;
    }
    // Sixteen 3-bit indices fill 48 bits and some straddle bytes (pixel 5 starts at bit 15), so
    // they are gathered into one word first.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(b.U8(o + 2 + i)) << (8 * i);
    for (int i = 0; i < 16; ++i)
        out[i] = (out[i] & 0x00FFFFFFu) | a[(bits >> (3 * i)) & 7] << 24;
}

bool DecodeBlocks(const image::Bytes& b, uint32_t fourCc, Image* out, std::string* error) {
    const bool dxt1 = fourCc == FourCc("DXT1");
    const size_t blockBytes = dxt1 ? 8 : 16;
    // Rounded up, since a partial block is stored whole: width 5 takes 2 blocks.
    const uint32_t bw = (out->width + 3) / 4, bh = (out->height + 3) / 4;
    if (!b.Has(kHeaderBytes, size_t(bw) * bh * blockBytes))
        return image::Fail(error, "DDS: block data cut short");
    size_t o = kHeaderBytes;
    for (uint32_t by = 0; by < bh; ++by)
        for (uint32_t bx = 0; bx < bw; ++bx, o += blockBytes) {
            uint32_t px[16];
            if (dxt1) {
                ColourBlock(b, o, false, px);
            } else {
                ColourBlock(b, o + 8, true, px);
                if (fourCc == FourCc("DXT2") || fourCc == FourCc("DXT3")) {
                    for (int i = 0; i < 16; ++i) {
                        // Two pixels share a byte, the even one in the low half. Multiplying by 17
                        // spreads 0..15 over 0..255, so 8 becomes 136.
                        uint32_t a = (b.U8(o + i / 2) >> (4 * (i & 1))) & 15;
                        px[i] = (px[i] & 0x00FFFFFFu) | (a * 17) << 24;
                    }
                } else {
                    AlphaBlock(b, o, px);
                }
            }
            for (uint32_t i = 0; i < 16; ++i) {
                uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Blocks on the right and bottom edges can reach past the image; their extra
                // pixels are dropped.
                if (x < out->width && y < out->height)
                    out->pixels[size_t(y) * out->width + x] = px[i];
            }
        }
    // Set for DXT1 too, whose three-colour blocks can hold transparent pixels; the pixels are not
    // searched for one.
    out->hasAlpha = true;
    return true;
}

} // namespace

bool DecodeDds(const void* data, size_t size, Image* out, std::string* error) {
    using image::Fail;
    image::Bytes b(data, size);
    // The length test comes first so that the comparison and the fixed header reads below stay
    // inside the data.
    if (!b.Has(0, kHeaderBytes) || std::memcmp(b.Data(), "DDS ", 4) != 0)
        return Fail(error, "DDS: header cut short");
    if (b.U32(4) != 124 || b.U32(76) != 32) return Fail(error, "DDS: bad header size");
    const uint32_t h = b.U32(12), w = b.U32(16);
    const uint32_t flags = b.U32(80), fourCc = b.U32(84), bits = b.U32(88);
    // StartImage refuses these sizes and supplies the message; returning now also keeps them out
    // of the size arithmetic below.
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide)
        return image::StartImage(out, w, h, error);
    // The data must be there before the pixels are allocated.
    const size_t need = flags & kPfFourCc ? size_t((w + 3) / 4) * ((h + 3) / 4) *
                                                (fourCc == FourCc("DXT1") ? 8 : 16)
                                          : size_t(w) * h * (bits / 8);
    if (!b.Has(kHeaderBytes, need)) return Fail(error, "DDS: pixel data cut short");
    if (!image::StartImage(out, w, h, error)) return false;
    if (flags & kPfFourCc) {
        if (fourCc != FourCc("DXT1") && fourCc != FourCc("DXT2") && fourCc != FourCc("DXT3") &&
            fourCc != FourCc("DXT4") && fourCc != FourCc("DXT5"))
            return Fail(error, "DDS: unsupported compression");
        return DecodeBlocks(b, fourCc, out, error);
    }
    if (!(flags & (kPfRgb | kPfLuminance | kPfAlpha)) ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(error, "DDS: unsupported pixel format");
    const size_t bpp = bits / 8;
    if (!b.Has(kHeaderBytes, size_t(w) * h * bpp)) return Fail(error, "DDS: pixel data cut short");
    const bool hasAlpha = (flags & (kPfAlphaPixels | kPfAlpha)) != 0;
    // A zero mask makes Get return its fallback, so a file that claims no alpha comes out opaque
    // whatever its alpha mask field holds.
    const image::MaskChannel r(b.U32(92)), g(b.U32(96)), bl(b.U32(100)),
        a(hasAlpha ? b.U32(104) : 0);
    const bool lum = (flags & kPfLuminance) != 0,
               alphaOnly = (flags & kPfAlpha) && !(flags & kPfRgb) && !lum;
    size_t o = kHeaderBytes;
    // Rows are read back to back with no padding, matching the length checked above.
    for (uint32_t& px : out->pixels) {
        uint32_t v = 0;
        for (size_t k = 0; k < bpp; ++k)
            v |= uint32_t(b.U8(o + k)) << (8 * k);
        o += bpp;
        uint32_t rr = r.Get(v, 0), gg = g.Get(v, 0), bb = bl.Get(v, 0);
        // Grey is stored under the red mask alone and copied to the other two channels.
        if (lum) gg = bb = rr;
        if (alphaOnly) rr = gg = bb = 255;
        px = image::Argb(a.Get(v, 255), rr, gg, bb);
    }
    out->hasAlpha = hasAlpha;
    return true;
}

} // namespace plat

// PNG through libpng's simplified interface, which does its own error recovery; the plain
// 8-bit RGBA files the game ships are read directly (see DecodePlainRgba).
#include "Platform/Image/PlatImage.h"
#include "Platform/Image/PlatImageRead.h"

#include <cstdlib>
#include <vector>

#include <png.h>
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {
namespace {

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

#if defined(__SSE2__)
// One pixel's four bytes in the low lanes of a register, and back.
__m128i LoadPixel(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
void StorePixel(uint8_t* p, __m128i v) {
    const int32_t w = _mm_cvtsi128_si32(v);
    std::memcpy(p, &w, 4);
}

// Undoes one row's filter in place (4 bytes a pixel, as PNG defines the filters, a pixel at
// a time: each depends on the one decoded before it); false for an unknown filter.
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    switch (type) {
    case 0:
        return true;
    case 1: {
        __m128i a = zero;
        for (size_t i = 0; i < n; i += 4)
            StorePixel(row + i, a = _mm_add_epi8(LoadPixel(row + i), a));
        return true;
    }
    case 2: {
        size_t i = 0;
        for (; i + 16 <= n; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, b));
        }
        for (; i < n; ++i)
            row[i] = uint8_t(row[i] + above[i]);
        return true;
    }
    case 3: {
        // floor((a + b) / 2): the rounded-up average less the dropped low bit.
        const __m128i one = _mm_set1_epi8(1);
        __m128i a = zero;
        for (size_t i = 0; i < n; i += 4) {
            const __m128i b = LoadPixel(above + i);
            const __m128i avg =
                _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
            StorePixel(row + i, a = _mm_add_epi8(LoadPixel(row + i), avg));
        }
        return true;
    }
    case 4: {
        // The predictor in 16-bit lanes; ties go to a, then b, then c.
        __m128i a = zero, c = zero;
        for (size_t i = 0; i < n; i += 4) {
            const __m128i b = _mm_unpacklo_epi8(LoadPixel(above + i), zero);
            const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
            const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            const __m128i sum = _mm_add_epi16(bc, ac);
            const __m128i pc = _mm_max_epi16(sum, _mm_sub_epi16(zero, sum));
            const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
            const __m128i isA = _mm_cmpeq_epi16(least, pa), isB = _mm_cmpeq_epi16(least, pb);
            const __m128i bOrC = _mm_or_si128(_mm_and_si128(isB, b), _mm_andnot_si128(isB, c));
            const __m128i pred = _mm_or_si128(_mm_and_si128(isA, a), _mm_andnot_si128(isA, bOrC));
            const __m128i x = LoadPixel(row + i);
            const __m128i d = _mm_add_epi8(x, _mm_packus_epi16(pred, zero));
            StorePixel(row + i, d);
            a = _mm_unpacklo_epi8(d, zero);
            c = b;
        }
        return true;
    }
    default:
        return false;
    }
}
#else
uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
    const int pa = std::abs(int(b) - int(c)), pb = std::abs(int(a) - int(c));
    const int pc = std::abs(int(a) + int(b) - 2 * int(c));
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one row's filter in place (4 bytes a pixel); false for an unknown filter.
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t n) {
    constexpr size_t kBpp = 4;
    switch (type) {
    case 0:
        return true;
    case 1:
        for (size_t i = kBpp; i < n; ++i)
            row[i] = uint8_t(row[i] + row[i - kBpp]);
        return true;
    case 2:
        for (size_t i = 0; i < n; ++i)
            row[i] = uint8_t(row[i] + above[i]);
        return true;
    case 3:
        for (size_t i = 0; i < kBpp; ++i)
            row[i] = uint8_t(row[i] + (above[i] >> 1));
        for (size_t i = kBpp; i < n; ++i)
            row[i] = uint8_t(row[i] + ((unsigned(row[i - kBpp]) + above[i]) >> 1));
        return true;
    case 4:
        for (size_t i = 0; i < kBpp; ++i)
            row[i] = uint8_t(row[i] + above[i]);
        for (size_t i = kBpp; i < n; ++i)
            row[i] = uint8_t(row[i] + Paeth(row[i - kBpp], above[i], above[i - kBpp]));
        return true;
    default:
        return false;
    }
}
#endif

// The files the game ships, read without libpng's general row machinery (its filters are
// most of a load's time): 8-bit RGBA, not interlaced, no chunks but IHDR, sRGB, IDAT and
// IEND, every CRC right and the pixel data exactly as long as the header says. For these
// libpng's answer is the file's bytes as they stand; anything else (or any fault) is left to
// libpng, which gives its own pixels or error.
bool DecodePlainRgba(const uint8_t* data, size_t size, Image* out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    std::vector<uint8_t> raw;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    bool ok = true, header = false, ended = false, streamEnd = false;
    size_t rowBytes = 0;
    for (size_t at = 8; ok && !ended;) {
        if (size - at < 12) {
            ok = false;
            break;
        }
        const uint32_t length = Be32(data + at);
        const uint8_t* type = data + at + 4;
        if (length > size - at - 12) {
            ok = false;
            break;
        }
        const uint8_t* body = type + 4;
        if (Be32(body + length) != uint32_t(crc32(crc32(0, nullptr, 0), type, length + 4))) {
            ok = false;
            break;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // Width, height, depth 8, colour type 6, deflate, adaptive filters, no interlace.
            ok = !header && length == 13 && body[8] == 8 && body[9] == 6 && body[10] == 0 &&
                 body[11] == 0 && body[12] == 0 && Be32(body) == out->width &&
                 Be32(body + 4) == out->height;
            header = true;
            rowBytes = size_t(out->width) * 4 + 1;
            raw.resize(rowBytes * out->height);
            z.next_out = raw.data();
            z.avail_out = uInt(raw.size());
        } else if (std::memcmp(type, "sRGB", 4) == 0) {
            ok = header && length == 1 && body[0] <= 3 && z.total_in == 0;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            ok = header && !streamEnd;
            if (ok && length > 0) {
                z.next_in = const_cast<Bytef*>(body);
                z.avail_in = uInt(length);
                const int r = inflate(&z, Z_NO_FLUSH);
                streamEnd = r == Z_STREAM_END;
                ok = (r == Z_OK || streamEnd) && z.avail_in == 0;
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ok = length == 0 && at + 12 == size;
            ended = true;
        } else {
            ok = false;
        }
        at += size_t(length) + 12;
    }
    inflateEnd(&z);
    if (!ok || !ended || !streamEnd || z.avail_out != 0) return false;
    const std::vector<uint8_t> zero(rowBytes - 1, 0);
    for (uint32_t y = 0; y < out->height; ++y) {
        uint8_t* row = raw.data() + size_t(y) * rowBytes;
        const uint8_t* above = y ? row - rowBytes + 1 : zero.data();
        if (!Unfilter(row[0], row + 1, above, rowBytes - 1)) return false;
    }
    for (uint32_t y = 0; y < out->height; ++y) {
        const uint8_t* src = raw.data() + size_t(y) * rowBytes + 1;
        uint32_t* dst = out->pixels.data() + size_t(y) * out->width;
        for (uint32_t x = 0; x < out->width; ++x, src += 4)
            dst[x] = image::Argb(src[3], src[0], src[1], src[2]);
    }
    return true;
}

} // namespace

bool DecodePng(const void* data, size_t size, Image* out, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        if (error) *error = std::string("PNG: ") + img.message;
        return false;
    }
    const bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Deflate shrinks at most about 1032 to 1: a file too small for its claimed size is
    // refused before the pixels are allocated.
    if (uint64_t(img.width) * img.height * 4 > uint64_t(size) * 1100 + 4096) {
        png_image_free(&img);
        return image::Fail(error, "PNG: data too short for its size");
    }
    if (!image::StartImage(out, img.width, img.height, error)) {
        png_image_free(&img);
        return false;
    }
    if (DecodePlainRgba(static_cast<const uint8_t*>(data), size, out)) {
        png_image_free(&img);
        out->hasAlpha = alpha;
        return true;
    }
    // BGRA bytes are the A8R8G8B8 word in little-endian memory.
    img.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&img, nullptr, out->pixels.data(), 0, nullptr)) {
        if (error) *error = std::string("PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    out->hasAlpha = alpha;
    return true;
}

bool EncodePng(const Image& image, bool withAlpha, std::vector<uint8_t>* out) {
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != size_t(image.width) * image.height)
        return false;
    std::vector<uint8_t> rows;
    const uint8_t* src = reinterpret_cast<const uint8_t*>(image.pixels.data());
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = image.width;
    img.height = image.height;
    img.format = PNG_FORMAT_BGRA;
    if (!withAlpha) {
        rows.resize(size_t(image.width) * image.height * 3);
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            rows[i * 3] = src[i * 4];
            rows[i * 3 + 1] = src[i * 4 + 1];
            rows[i * 3 + 2] = src[i * 4 + 2];
        }
        img.format = PNG_FORMAT_BGR;
        src = rows.data();
    }
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&img, nullptr, &bytes, 0, src, 0, nullptr)) return false;
    out->resize(bytes);
    if (!png_image_write_to_memory(&img, out->data(), &bytes, 0, src, 0, nullptr)) return false;
    out->resize(bytes);
    return true;
}

} // namespace plat

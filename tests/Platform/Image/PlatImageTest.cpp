#include "Platform/Image/PlatImage.h"

#include "Platform/PlatBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

using plat::Image;

// A bitmap file header and info header of total bytes, pixels at offset.
std::vector<uint8_t> BmpHeader(size_t total, uint32_t offset, uint32_t headerSize, int32_t w,
                               int32_t h, uint16_t bits, uint32_t compression = 0) {
    std::vector<uint8_t> f(total, 0);
    f[0] = 'B', f[1] = 'M';
    plat::StoreLe32(&f[2], uint32_t(total));
    plat::StoreLe32(&f[10], offset);
    plat::StoreLe32(&f[14], headerSize);
    plat::StoreLe32(&f[18], uint32_t(w));
    plat::StoreLe32(&f[22], uint32_t(h));
    plat::StoreLe16(&f[26], 1);
    plat::StoreLe16(&f[28], bits);
    plat::StoreLe32(&f[30], compression);
    return f;
}

// A 2x2 24-bit bottom-up bitmap: top row red, green; bottom row blue, white.
std::vector<uint8_t> Bmp24() {
    std::vector<uint8_t> f = BmpHeader(54 + 16, 54, 40, 2, 2, 24);
    const uint8_t rows[16] = {255, 0, 0,   255, 255, 255, 0, 0,  // bottom: blue, white (BGR)
                              0,   0, 255, 0,   255, 0,   0, 0}; // top: red, green
    std::memcpy(&f[54], rows, 16);
    return f;
}

// A 3x1 8-bit top-down bitmap with a three-colour palette.
std::vector<uint8_t> Bmp8() {
    std::vector<uint8_t> f = BmpHeader(54 + 12 + 4, 66, 40, 3, -1, 8);
    plat::StoreLe32(&f[46], 3);
    const uint8_t pal[12] = {0, 0, 0, 0, 0x10, 0x20, 0x30, 0, 0xFF, 0xFF, 0xFF, 0};
    std::memcpy(&f[54], pal, 12);
    f[66] = 1, f[67] = 2, f[68] = 0;
    return f;
}

// A TGA header of a w x h true-colour image of the given depth and type.
std::vector<uint8_t> TgaHeader(uint8_t type, uint8_t depth, uint16_t w, uint16_t h, uint8_t desc) {
    std::vector<uint8_t> f(18, 0);
    f[2] = type;
    plat::StoreLe16(&f[12], w);
    plat::StoreLe16(&f[14], h);
    f[16] = depth;
    f[17] = desc;
    return f;
}

// A DDS header of a w x h surface with a four-character code, or bit masks when fourCc is 0.
std::vector<uint8_t> DdsHeader(uint32_t w, uint32_t h, const char* fourCc, uint32_t bits = 0,
                               uint32_t flags = 0x4) {
    std::vector<uint8_t> f(128, 0);
    std::memcpy(f.data(), "DDS ", 4);
    plat::StoreLe32(&f[4], 124);
    plat::StoreLe32(&f[12], h);
    plat::StoreLe32(&f[16], w);
    plat::StoreLe32(&f[76], 32);
    plat::StoreLe32(&f[80], flags);
    if (fourCc) std::memcpy(&f[84], fourCc, 4);
    plat::StoreLe32(&f[88], bits);
    return f;
}

bool Decode(const std::vector<uint8_t>& f, Image* img, std::string* why = nullptr) {
    return plat::DecodeImage(f.data(), f.size(), img, why);
}

TEST(PlatImage, BmpTrueColourAndPalette) {
    Image img;
    ASSERT_TRUE(Decode(Bmp24(), &img));
    EXPECT_EQ(img.width, 2u);
    EXPECT_EQ(img.height, 2u);
    EXPECT_FALSE(img.hasAlpha);
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));

    ASSERT_TRUE(Decode(Bmp8(), &img));
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFF302010, 0xFFFFFFFF, 0xFF000000}));
}

TEST(PlatImage, BmpBitfieldsWithAlpha) {
    std::vector<uint8_t> f = BmpHeader(54 + 16 + 4, 70, 56, 1, 1, 32, 3);
    plat::StoreLe32(&f[54], 0x00FF0000);
    plat::StoreLe32(&f[58], 0x0000FF00);
    plat::StoreLe32(&f[62], 0x000000FF);
    plat::StoreLe32(&f[66], 0xFF000000);
    plat::StoreLe32(&f[70], 0x80112233);
    Image img;
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_TRUE(img.hasAlpha);
    EXPECT_EQ(img.pixels[0], 0x80112233u);
}

TEST(PlatImage, TgaRawRleAndOrigin) {
    // Raw 32-bit, bottom-left origin: file rows bottom first.
    std::vector<uint8_t> f = TgaHeader(2, 32, 1, 2, 8);
    const uint8_t px[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    f.insert(f.end(), px, px + 8);
    Image img;
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_TRUE(img.hasAlpha);
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0x08070605, 0x04030201}));

    // Run-length 24-bit, top-left origin: a run of 3 and one raw pixel.
    f = TgaHeader(10, 24, 4, 1, 0x20);
    const uint8_t body[] = {0x82, 0x10, 0x20, 0x30, 0x00, 0xAA, 0xBB, 0xCC};
    f.insert(f.end(), body, body + sizeof body);
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_FALSE(img.hasAlpha);
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFF302010, 0xFF302010, 0xFF302010, 0xFFCCBBAA}));
}

TEST(PlatImage, DdsDxtBlocks) {
    // DXT1 4-colour block: c0 pure red, c1 pure blue; indices 0,1,2,3 along the first row.
    std::vector<uint8_t> f = DdsHeader(4, 4, "DXT1");
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};
    f.insert(f.end(), block, block + 8);
    Image img;
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_EQ(img.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(img.pixels[1], 0xFF0000FFu);
    EXPECT_EQ(img.pixels[2], 0xFFAA0055u); // 2/3 red + 1/3 blue
    EXPECT_EQ(img.pixels[3], 0xFF5500AAu);
    EXPECT_EQ(img.pixels[4], 0xFFFF0000u); // row 1: index 0

    // DXT1 3-colour block (c0 <= c1): index 3 is transparent black.
    f = DdsHeader(4, 4, "DXT1");
    const uint8_t block3[8] = {0x1F, 0x00, 0x00, 0xF8, 0x03, 0x00, 0x00, 0x00};
    f.insert(f.end(), block3, block3 + 8);
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_EQ(img.pixels[0], 0x00000000u);

    // DXT5: alpha endpoints 255, 0 with index 1 (alpha 0) for pixel 0, index 0 elsewhere.
    f = DdsHeader(4, 4, "DXT5");
    const uint8_t block5[16] = {255, 0, 0x01, 0, 0, 0, 0, 0, 0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};
    f.insert(f.end(), block5, block5 + 16);
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_EQ(img.pixels[0], 0x0000FF00u);
    EXPECT_EQ(img.pixels[1], 0xFF00FF00u);

    // DXT3: explicit 4-bit alpha, 0x8 -> 0x88.
    f = DdsHeader(2, 2, "DXT3");
    const uint8_t block3a[16] = {0x88, 0x88, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    f.insert(f.end(), block3a, block3a + 16);
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_EQ(img.width, 2u);
    EXPECT_EQ(img.pixels[0], 0x88FFFFFFu);
}

TEST(PlatImage, DdsUncompressedMasks) {
    std::vector<uint8_t> f = DdsHeader(1, 1, nullptr, 32, 0x41);
    plat::StoreLe32(&f[92], 0x00FF0000);
    plat::StoreLe32(&f[96], 0x0000FF00);
    plat::StoreLe32(&f[100], 0x000000FF);
    plat::StoreLe32(&f[104], 0xFF000000);
    const uint8_t px[4] = {0x33, 0x22, 0x11, 0x44};
    f.insert(f.end(), px, px + 4);
    Image img;
    ASSERT_TRUE(Decode(f, &img));
    EXPECT_EQ(img.pixels[0], 0x44112233u);
}

TEST(PlatImage, PngAndJpegRoundTrip) {
    Image src;
    src.width = 3;
    src.height = 2;
    src.pixels = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF, 0x40404040, 0xFF000000};
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::EncodePng(src, true, &png));
    EXPECT_EQ(plat::DetectImageFileType(png.data(), png.size()), plat::ImageFileType::Png);
    Image img;
    ASSERT_TRUE(Decode(png, &img));
    EXPECT_TRUE(img.hasAlpha);
    EXPECT_EQ(img.pixels, src.pixels);

    ASSERT_TRUE(plat::EncodePng(src, false, &png));
    ASSERT_TRUE(Decode(png, &img));
    EXPECT_FALSE(img.hasAlpha);
    EXPECT_EQ(img.pixels[0], 0xFFFF0000u);

    // A flat 16x16 grey survives JPEG within a level or two.
    Image grey;
    grey.width = grey.height = 16;
    grey.pixels.assign(256, 0xFF808080);
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(plat::EncodeJpeg(grey, 90, &jpg));
    ASSERT_TRUE(Decode(jpg, &img));
    EXPECT_EQ(img.width, 16u);
    EXPECT_FALSE(img.hasAlpha);
    for (int s = 0; s < 24; s += 8)
        EXPECT_NEAR(int((img.pixels[100] >> s) & 0xFF), 0x80, 2);
}

void StoreBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// An 8-bit RGBA PNG written by hand: row y filtered with filters[y % n], an sRGB chunk, and
// a text chunk when asked (which sends the file down libpng's general path).
std::vector<uint8_t> HandPng(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba,
                             const std::vector<uint8_t>& filters, bool text) {
    const size_t stride = size_t(w) * 4;
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t f = filters[y % filters.size()];
        raw.push_back(f);
        for (size_t i = 0; i < stride; ++i) {
            const int x = rgba[y * stride + i];
            const int a = i >= 4 ? rgba[y * stride + i - 4] : 0;
            const int b = y ? rgba[(y - 1) * stride + i] : 0;
            const int c = y && i >= 4 ? rgba[(y - 1) * stride + i - 4] : 0;
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const int pred[5] = {0, a, b, (a + b) / 2, paeth};
            raw.push_back(uint8_t(x - pred[f]));
        }
    }
    std::vector<uint8_t> z(compressBound(uLong(raw.size())));
    uLongf zn = uLongf(z.size());
    EXPECT_EQ(compress(z.data(), &zn, raw.data(), uLong(raw.size())), Z_OK);
    z.resize(zn);
    std::vector<uint8_t> f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&f](const char* type, const std::vector<uint8_t>& body) {
        const size_t at = f.size();
        f.resize(at + 4);
        StoreBe32(&f[at], uint32_t(body.size()));
        f.insert(f.end(), type, type + 4);
        f.insert(f.end(), body.begin(), body.end());
        const uint32_t crc = uint32_t(crc32(0, f.data() + at + 4, uInt(body.size() + 4)));
        f.resize(f.size() + 4);
        StoreBe32(&f[f.size() - 4], crc);
    };
    std::vector<uint8_t> ihdr(13, 0);
    StoreBe32(&ihdr[0], w);
    StoreBe32(&ihdr[4], h);
    ihdr[8] = 8, ihdr[9] = 6;
    chunk("IHDR", ihdr);
    chunk("sRGB", {0});
    if (text) chunk("tEXt", {'k', 0, 'v'});
    chunk("IDAT", {z.begin(), z.begin() + long(z.size() / 2)});
    chunk("IDAT", {z.begin() + long(z.size() / 2), z.end()});
    chunk("IEND", {});
    return f;
}

// The game's own files (8-bit RGBA with an sRGB chunk) are read without libpng's row
// machinery: every filter type gives libpng's pixels, and a damaged file still fails.
TEST(PlatImage, PlainRgbaPngGivesLibpngsPixelsForEveryFilter) {
    const uint32_t w = 7, h = 10;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    uint32_t seed = 12345;
    for (uint8_t& b : rgba)
        b = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    const std::vector<uint8_t> filters[] = {{0}, {1}, {2}, {3}, {4}, {4, 3, 2, 1, 0}};
    for (const auto& fs : filters) {
        Image direct, general;
        ASSERT_TRUE(Decode(HandPng(w, h, rgba, fs, false), &direct)) << int(fs[0]);
        ASSERT_TRUE(Decode(HandPng(w, h, rgba, fs, true), &general)) << int(fs[0]);
        EXPECT_TRUE(direct.hasAlpha);
        EXPECT_EQ(direct.pixels, general.pixels) << int(fs[0]);
        EXPECT_EQ(direct.pixels[8], uint32_t(rgba[35]) << 24 | uint32_t(rgba[32]) << 16 |
                                        uint32_t(rgba[33]) << 8 | rgba[34]);
    }
    std::vector<uint8_t> bad = HandPng(w, h, rgba, {4}, false);
    bad[bad.size() - 20] ^= 0x55; // inside the second IDAT: its CRC no longer matches
    Image img;
    std::string why;
    EXPECT_FALSE(plat::DecodeImage(bad.data(), bad.size(), &img, &why));
    EXPECT_FALSE(why.empty());
}

// Damaged files: every one fails with a reason and reads nothing past its end.
TEST(PlatImage, DamagedFilesFail) {
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    std::vector<uint8_t> f = Bmp24();
    f.resize(60);
    cases.push_back({"bmp pixels cut", f});
    f = Bmp24();
    plat::StoreLe32(&f[18], 0x40000000);
    cases.push_back({"bmp huge width", f});
    f = Bmp8();
    f[67] = 7;
    cases.push_back({"bmp index outside palette", f});
    f = Bmp24();
    plat::StoreLe32(&f[30], 1);
    cases.push_back({"bmp rle", f});
    f = TgaHeader(10, 24, 2, 1, 0);
    f.push_back(0x85); // a run of 6 pixels in a 2-pixel image
    f.insert(f.end(), {1, 2, 3});
    cases.push_back({"tga run past end", f});
    f = TgaHeader(2, 24, 4, 4, 0);
    f.resize(18 + 10);
    cases.push_back({"tga pixels cut", f});
    f = DdsHeader(8, 8, "DXT1");
    f.resize(128 + 8 * 3);
    cases.push_back({"dds blocks cut", f});
    f = DdsHeader(4, 4, "ATI2");
    f.resize(128 + 16);
    cases.push_back({"dds unknown code", f});
    f = DdsHeader(100000, 4, "DXT1");
    cases.push_back({"dds huge", f});
    std::vector<uint8_t> png;
    Image one;
    one.width = one.height = 8;
    one.pixels.assign(64, 0xFF123456);
    ASSERT_TRUE(plat::EncodePng(one, false, &png));
    png.resize(png.size() / 2);
    cases.push_back({"png cut", png});
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(plat::EncodeJpeg(one, 80, &jpg));
    jpg.resize(20);
    cases.push_back({"jpeg cut", jpg});
    cases.push_back({"empty", {}});
    cases.push_back({"unknown", {'G', 'I', 'F', '8', '9', 'a'}});
    for (const auto& [name, bytes] : cases) {
        Image img;
        std::string why;
        // An exact-size copy on the heap, so a read past the end is caught.
        std::vector<uint8_t> exact(bytes);
        EXPECT_FALSE(plat::DecodeImage(exact.data(), exact.size(), &img, &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

} // namespace

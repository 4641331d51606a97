#pragma once
// Image files decoded from memory into 32-bit pixels, and the two encoders the data kit
// and frame captures need. Every decoder checks each length, count and offset against the
// bytes it was given; damaged input fails with a reason, never reads past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class ImageFileType { Unknown, Png, Jpeg, Bmp, Tga, Dds };

// Pixels as A8R8G8B8 words (A<<24 | R<<16 | G<<8 | B), top row first.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    // The file stores alpha (an alpha channel, a transparency chunk, DXT alpha); images
    // without it decode with alpha 255.
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;
};

// Largest width or height a decoder accepts; larger claims are refused before any
// allocation, so a damaged header cannot ask for gigabytes.
constexpr uint32_t kMaxImageSide = 8192;

// The format by its signature. TGA has none: a file that is no other format and whose
// header is plausible counts as TGA.
ImageFileType DetectImageFileType(const void* data, size_t size);

// Decodes any of the formats; false with a reason in error (when given) on failure.
bool DecodeImage(const void* data, size_t size, Image* out, std::string* error = nullptr);

bool DecodePng(const void* data, size_t size, Image* out, std::string* error);
bool DecodeJpeg(const void* data, size_t size, Image* out, std::string* error);
bool DecodeBmp(const void* data, size_t size, Image* out, std::string* error);
bool DecodeTga(const void* data, size_t size, Image* out, std::string* error);
// The first surface of a DDS file: DXT1 to DXT5 decoded in software, or uncompressed
// pixels given by bit masks (16, 24 and 32 bits).
bool DecodeDds(const void* data, size_t size, Image* out, std::string* error);

// PNG of the pixels (alpha kept when withAlpha, else RGB); false when encoding fails.
bool EncodePng(const Image& image, bool withAlpha, std::vector<uint8_t>* out);
// Baseline JPEG of the colour channels at quality 1 to 100.
bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>* out);

} // namespace plat

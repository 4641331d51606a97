// PNG through libpng's simplified interface, which does its own error recovery.
#include "Platform/Image/PlatImage.h"
#include "Platform/Image/PlatImageRead.h"

#include <png.h>

namespace plat {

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

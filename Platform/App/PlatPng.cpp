/*
 * Converts between A8R8G8B8 words and PNG files through libpng's simplified API, dropping alpha on
 * writing and keeping it on reading.
 */
#include "Platform/App/PlatPng.h"

#include <png.h>

#include <cstdio>

namespace plat {

bool WritePng(const std::string& path, uint32_t width, uint32_t height,
              const std::vector<uint32_t>& pixels) {
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and match an empty
    // vector.
    if (width == 0 || height == 0 || pixels.size() != size_t(width) * height) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Shifts select the channels whatever the byte order: 0xFF102030 becomes the bytes 10, 20,
        // 30 in hex.
        rgb[i * 3 + 0] = uint8_t(pixels[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(pixels[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(pixels[i]);
    }
    // A row stride of 0 means tightly packed rows, which is how rgb is laid out.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) return true;
    std::remove(path.c_str());
    return false;
}

bool ReadPng(const std::string& path, uint32_t* width, uint32_t* height,
             std::vector<uint32_t>* pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA; // bytes B, G, R, A: one little-endian A8R8G8B8 word
    // Resized before decoding, so a failed read can still have changed pixels, while width and
    // height are set only on success.
    pixels->assign(size_t(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *width = image.width;
    *height = image.height;
    return true;
}

} // namespace plat

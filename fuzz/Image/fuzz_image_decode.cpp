// Image files from memory: PNG, JPEG, BMP, TGA and DDS must fail cleanly on any bytes.
#include "Platform/Image/PlatImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::Image image;
    std::string error;
    if (plat::DecodeImage(data, size, &image, &error)) {
        if (image.pixels.size() != size_t(image.width) * image.height) __builtin_trap();
    }
    return 0;
}

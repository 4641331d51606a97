/*
 * Recognises an image file by its leading bytes and hands it to the matching decoder. Detection
 * alone picks the decoder: when that one fails, its failure is returned and no other format is
 * tried.
 */
#include "Platform/Image/PlatImage.h"

#include "Platform/Image/PlatImageRead.h"

namespace plat {

ImageFileType DetectImageFileType(const void* data, size_t size) {
    image::Bytes b(data, size);
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.Has(0, 8) && std::memcmp(b.Data(), kPng, 8) == 0) return ImageFileType::Png;
    if (b.Has(0, 3) && b.U8(0) == 0xFF && b.U8(1) == 0xD8 && b.U8(2) == 0xFF)
        return ImageFileType::Jpeg;
    if (b.Has(0, 2) && b.U8(0) == 'B' && b.U8(1) == 'M') return ImageFileType::Bmp;
    if (b.Has(0, 4) && std::memcmp(b.Data(), "DDS ", 4) == 0) return ImageFileType::Dds;
    // TGA: a known image type, a colour-map type of 0 or 1 and a usual pixel depth.
    if (b.Has(0, 18)) {
        // A plausible header is the only evidence here, for example map type 0, image type 2 and
        // depth 24. The map type test also keeps out files with one of the signatures above,
        // because the second byte of each is greater than 1 ('P', 0xD8, 'M', 'D').
        uint8_t mapType = b.U8(1), type = b.U8(2), depth = b.U8(16);
        bool knownType =
            type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
        bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
        if (mapType <= 1 && knownType && knownDepth) return ImageFileType::Tga;
    }
    return ImageFileType::Unknown;
}

bool DecodeImage(const void* data, size_t size, Image* out, std::string* error) {
    switch (DetectImageFileType(data, size)) {
    case ImageFileType::Png:
        return DecodePng(data, size, out, error);
    case ImageFileType::Jpeg:
        return DecodeJpeg(data, size, out, error);
    case ImageFileType::Bmp:
        return DecodeBmp(data, size, out, error);
    case ImageFileType::Tga:
        return DecodeTga(data, size, out, error);
    case ImageFileType::Dds:
        return DecodeDds(data, size, out, error);
    default:
        return image::Fail(error, "unknown image format");
    }
}

} // namespace plat

// JPEG through libjpeg; its fatal errors return here by longjmp, so no C++ object with a
// destructor may live between setjmp and the library calls.
#include "Platform/Image/PlatImage.h"
#include "Platform/Image/PlatImageRead.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace plat {
namespace {

// Converts between JPEG data in memory and ARGB pixels by way of packed 8-bit RGB rows. DecodeJpeg
// and EncodeJpeg own the vectors and do the pixel conversion, while ReadJpeg and WriteJpeg hold
// the libjpeg calls. Both of those install OnJpegError and arm setjmp before creating the codec
// object, so a fatal library error lands in their cleanup branch and becomes a false return.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    // Valid because mgr is the first member of JpegError, so the pointer libjpeg holds is also the
    // address of the whole struct.
    JpegError* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    // libjpeg requires that error_exit never returns to it.
    std::longjmp(e->jump, 1);
}

// Keeps warnings and trace text off stderr; decoding carries on after a warning.
void QuietJpeg(j_common_ptr, int) {}

// Reads the header and the scan lines into rgb; false on any library error.
bool ReadJpeg(const uint8_t* data, unsigned long size, std::vector<uint8_t>* rgb, uint32_t* w,
              uint32_t* h, char* message) {
    jpeg_decompress_struct info;
    JpegError err;
    // Fills in every default handler, so the replacements must be set after it.
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = QuietJpeg;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The source is not copied: data must stay valid until decompression ends.
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Must sit between the header read, which sets a default output colour space, and the start of
    // decompression, which acts on it.
    info.out_color_space = JCS_RGB;
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxImageSide ||
        info.image_height > kMaxImageSide) {
        std::snprintf(message, JMSG_LENGTH_MAX, "image size out of range");
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    *w = info.output_width;
    *h = info.output_height;
    // The vector belongs to the caller, so a later longjmp does not skip its destructor.
    rgb->resize(size_t(*w) * *h * 3);
    // The library advances output_scanline as it delivers rows, so the row address is worked out
    // afresh each time.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb->data() + size_t(info.output_scanline) * *w * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool WriteJpeg(const uint8_t* rgb, uint32_t w, uint32_t h, int quality, unsigned char** mem,
               unsigned long* size) {
    jpeg_compress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = QuietJpeg;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // The final buffer address and length are stored through mem and size by jpeg_finish_compress,
    // so they are read only after success.
    jpeg_mem_dest(&info, mem, size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Depends on in_color_space being set already, and would overwrite the quality tables if
    // called after jpeg_set_quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rgb) + size_t(info.next_scanline) * w * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(const void* data, size_t size, Image* out, std::string* error) {
    std::vector<uint8_t> rgb;
    uint32_t w = 0, h = 0;
    char message[JMSG_LENGTH_MAX];
    if (!ReadJpeg(static_cast<const uint8_t*>(data), static_cast<unsigned long>(size), &rgb, &w, &h,
                  message)) {
        if (error) *error = std::string("JPEG: ") + message;
        return false;
    }
    // Leaves hasAlpha false, which suits JPEG: each pixel below gets alpha 255.
    if (!image::StartImage(out, w, h, error)) return false;
    for (size_t i = 0; i < out->pixels.size(); ++i)
        out->pixels[i] = image::Argb(255, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    return true;
}

bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>* out) {
    // The row loop in WriteJpeg trusts width and height, so the pixel count has to agree with
    // them.
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != size_t(image.width) * image.height)
        return false;
    std::vector<uint8_t> rgb(image.pixels.size() * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        uint32_t p = image.pixels[i];
        // The casts keep the low byte only; alpha is dropped, not blended.
        rgb[i * 3] = uint8_t(p >> 16);
        rgb[i * 3 + 1] = uint8_t(p >> 8);
        rgb[i * 3 + 2] = uint8_t(p);
    }
    // Null and zero tell jpeg_mem_dest to allocate the buffer itself with malloc, hence std::free
    // below.
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    bool ok = WriteJpeg(rgb.data(), image.width, image.height,
                        quality < 1 ? 1 : (quality > 100 ? 100 : quality), &mem, &size);
    if (ok) out->assign(mem, mem + size);
    std::free(mem);
    return ok;
}

} // namespace plat

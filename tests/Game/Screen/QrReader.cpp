/*
 * Turns QR Code symbols back into text through zbar, and converts code page 932 bytes with iconv.
 * A matrix is first painted as a grey picture, which then takes the same path as a picture handed
 * in directly; the text conversion stands apart from both.
 */
#include "tests/Game/Screen/QrReader.h"

#include <iconv.h>
#include <zbar.h>

namespace qrtest {

using namespace zbar;

std::vector<std::string> ReadGrey(const std::vector<uint8_t>& grey, int32_t width, int32_t height,
                                  bool binary) {
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE addresses all symbologies at once, so this must come before QR Code is switched on
    // again.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, binary ? 1 : 0);
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_X_DENSITY, 2);
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_Y_DENSITY, 2);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(width), unsigned(height));
    // The null handler leaves the pixels owned by grey, so the image must be destroyed while grey
    // still lives.
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    std::vector<std::string> texts;
    // Zero means no symbol and a negative result an error; both return an empty list. Texts are
    // copied with their length, which keeps NUL bytes, before the image that holds the symbols
    // goes.
    if (zbar_scan_image(scanner, image) > 0)
        for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
            texts.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return texts;
}

std::vector<std::string> ReadSymbol(const QrEncoder& qr, int32_t scale, bool binary) {
    // Four light modules on each side: 21 modules at scale 4 give (21 + 8) * 4 = 116 pixels.
    const int32_t n = qr.GetSize(), side = (n + 8) * scale;
    std::vector<uint8_t> grey(size_t(side) * size_t(side), 255);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            if (!qr.Module(x, y)) continue;
            for (int32_t py = 0; py < scale; ++py)
                for (int32_t px = 0; px < scale; ++px)
                    grey[size_t((y + 4) * scale + py) * size_t(side) +
                         size_t((x + 4) * scale + px)] = 0;
        }
    return ReadGrey(grey, side, side, binary);
}

std::string Cp932ToUtf8(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Three bytes for each input byte suffice: a single-byte katakana grows to three, a two-byte
    // kanji also takes three.
    std::string out(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1) && inLeft == 0;
    iconv_close(cd);
    if (!ok) return {};
    // outLeft counts the unused tail: one kanji gets 2 * 3 + 4 = 10 bytes, leaves 7 and is cut to
    // 3.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace qrtest

#pragma once
// Reading QR Code symbols back with zbar: a module matrix or a grey picture in, the texts
// of every symbol found out.
#include "Game/Screen/QRDraw.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qrtest {

// zbar's texts for a picture of 8-bit grey pixels, top row first. binary: the symbols'
// bytes as they are, without zbar's guess at a character set.
std::vector<std::string> ReadGrey(const std::vector<uint8_t>& grey, int32_t width, int32_t height,
                                  bool binary);
// The encoder's matrix at scale pixels a module inside a light quiet zone of 4 modules,
// read back.
std::vector<std::string> ReadSymbol(const QrEncoder& qr, int32_t scale = 4, bool binary = false);

// Shift JIS (code page 932) bytes as UTF-8; empty when they do not convert.
std::string Cp932ToUtf8(const std::string& bytes);

} // namespace qrtest

/*
 * Folds each byte into the running value with one lookup in a 256-entry table, which is built on
 * the first call.
 */
#include "Vrek/Io/PackCrc32.h"

#include <array>

namespace {

std::array<uint32_t, 256> BuildCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[n] = c;
    }
    return table;
}

} // namespace

uint32_t PackCrc32(const void* data, uint32_t length) {
    static const std::array<uint32_t, 256> table = BuildCrcTable();
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t crc = 0xFFFFFFFFu;
    // A zero length skips the loop, so data may then be null.
    for (uint32_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ table[(crc ^ p[i]) & 0xFF];
    return crc;
}

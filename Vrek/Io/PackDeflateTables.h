#pragma once
// The DEFLATE alphabet tables shared by the compressor and the decompressor.
#include <array>
#include <cstdint>

namespace pack_deflate {

constexpr int32_t kLiterals = 256;
constexpr int32_t kEndBlock = 256;
constexpr int32_t kLengthCodes = 29;
constexpr int32_t kLCodes = kLiterals + 1 + kLengthCodes;
constexpr int32_t kDCodes = 30;
constexpr int32_t kBlCodes = 19;

// Length codes 257..285 as offsets from 257: base of (length - 3) and extra bits.
constexpr uint8_t kBaseLength[kLengthCodes] = {0,  1,  2,  3,   4,   5,   6,   7,   8,  10,
                                               12, 14, 16, 20,  24,  28,  32,  40,  48, 56,
                                               64, 80, 96, 112, 128, 160, 192, 224, 255};
constexpr uint8_t kExtraLBits[kLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Distance codes: base of (distance - 1) and extra bits.
constexpr uint16_t kBaseDist[kDCodes] = {
    0,   1,   2,   3,   4,   6,    8,    12,   16,   24,   32,   48,   64,    96,    128,
    192, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096, 6144, 8192, 12288, 16384, 24576};
constexpr uint8_t kExtraDBits[kDCodes] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The length code (0..28) of a match of length lc + 3, lc 0..255.
inline int32_t LengthCode(uint32_t lc) {
    static constexpr std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int32_t code = 0; code < kLengthCodes - 1; ++code)
            for (int32_t n = 0; n < (1 << kExtraLBits[code]); ++n)
                t[kBaseLength[code] + n] = code;
        t[255] = kLengthCodes - 1;
        return t;
    }();
    return table[lc];
}

// The distance code (0..29) of a distance of d + 1, d 0..32767.
inline int32_t DistCode(uint32_t d) {
    static constexpr std::array<uint8_t, 512> table = [] {
        // Distances below 256 directly, the rest by d >> 7 at 256 and up.
        std::array<uint8_t, 512> t{};
        for (int32_t code = 0; code < kDCodes; ++code) {
            for (int32_t n = 0; n < (1 << kExtraDBits[code]); ++n) {
                int32_t dist = kBaseDist[code] + n;
                if (dist < 256)
                    t[dist] = code;
                else
                    t[256 + (dist >> 7)] = code;
            }
        }
        return t;
    }();
    return d < 256 ? table[d] : table[256 + (d >> 7)];
}

} // namespace pack_deflate

/*
 * Checks PackCrc32 against fixed values and against zlib's crc32, whose bitwise complement it must
 * equal.
 */
#include "Vrek/Io/PackCrc32.h"

#include "PackTestData.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PackCrc32, KnownAnswers) {
    struct Case {
        const char* text;
        uint32_t crc;
    };
    // The common CRC-32 of no bytes is 0, so the empty text gives its complement, 0xFFFFFFFF.
    const Case cases[] = {
        {"123456789", 0x340BC6D9u},
        {"abc", 0xCADBBE3Du},
        {"", 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackCrc32(c.text, uint32_t(std::strlen(c.text))), c.crc) << c.text;
}

TEST(PackCrc32, IsTheComplementOfTheCommonCrc32) {
    for (size_t n : {1u, 2u, 255u, 4096u, 65537u}) {
        auto data = packtest::RandomBytes(n, uint32_t(n));
        uint32_t common = uint32_t(crc32(0, data.data(), uInt(n)));
        EXPECT_EQ(PackCrc32(data.data(), uint32_t(n)), ~common) << n;
    }
}

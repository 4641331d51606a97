#include "Vrek/Io/PackInflate.h"
#include "Vrek/Io/PackDeflate.h"

#include "PackTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using packtest::RandomBytes;
using packtest::TextBytes;
using packtest::ZlibDeflate;
using packtest::ZlibInflate;

namespace {

// Inflates into a buffer of exactly cap bytes; the result code and what was written.
int32_t Inflate(const std::vector<uint8_t>& in, size_t cap, std::vector<uint8_t>* out = nullptr) {
    // Copy to an allocation of the exact size, so any read past the end is caught.
    std::vector<uint8_t> src(in);
    std::vector<uint8_t> dst(cap);
    int32_t n = PackDecompress(src.data(), uint32_t(src.size()), dst.data(), uint32_t(cap));
    if (out) *out = std::vector<uint8_t>(dst.begin(), dst.begin() + std::max(n, 0));
    return n;
}

// Least-significant-first bit writer for hand-made streams.
struct Bits {
    std::vector<uint8_t> bytes;
    int used = 8;
    Bits& Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used == 8) bytes.push_back(0), used = 0;
            bytes.back() |= uint8_t(((value >> i) & 1) << used++);
        }
        return *this;
    }
    // A fixed-Huffman code, sent most significant bit first.
    Bits& Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Put((code >> i) & 1, 1);
        return *this;
    }
    Bits& FixedLiteral(uint8_t c) { return c < 144 ? Code(0x30 + c, 8) : Code(0x190 + c - 144, 9); }
};

} // namespace

TEST(PackDecompress, KnownStreams) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        std::string text;
    };
    const Case cases[] = {
        {"fixed, empty", {0x03, 0x00}, ""},
        {"stored, empty", {0x01, 0x00, 0x00, 0xFF, 0xFF}, ""},
        {"stored", {0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'}, "hello"},
        {"fixed", {0x4B, 0x4C, 0x4A, 0x06, 0x00}, "abc"},
        {"trailing bytes ignored", {0x4B, 0x4C, 0x4A, 0x06, 0x00, 0x99, 0x98}, "abc"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_EQ(Inflate(c.stream, 16, &out), int32_t(c.text.size())) << c.name;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.text) << c.name;
    }
}

TEST(PackDecompress, ReadsZlibStreamsOfEveryBlockType) {
    struct Case {
        const char* name;
        int level;
        int strategy;
        size_t flushEvery;
        int expectType; // a block type the stream must contain, to know the case is real
    };
    const Case cases[] = {
        {"stored", 0, Z_DEFAULT_STRATEGY, 0, 0},
        {"fixed", 6, Z_FIXED, 0, 1},
        {"dynamic, fast", 1, Z_DEFAULT_STRATEGY, 0, 2},
        {"dynamic, best", 9, Z_DEFAULT_STRATEGY, 0, 2},
        {"huffman only", 6, Z_HUFFMAN_ONLY, 0, 2},
        {"run length", 6, Z_RLE, 0, 2},
        {"full flushes", 6, Z_DEFAULT_STRATEGY, 3000, 0},
        {"fixed, full flushes", 6, Z_FIXED, 777, 1},
    };
    const std::vector<std::vector<uint8_t>> inputs = {TextBytes(50000, 11), RandomBytes(70000, 12),
                                                      std::vector<uint8_t>(90000, 'x')};
    for (const Case& c : cases) {
        for (const auto& data : inputs) {
            SCOPED_TRACE(c.name + std::string(" ") + std::to_string(data.size()));
            auto stream = ZlibDeflate(data, c.level, c.strategy, c.flushEvery);
            auto blocks = ZlibInflate(stream, data.size()).blockTypes;
            if (data.size() == 50000) {
                EXPECT_NE(std::find(blocks.begin(), blocks.end(), c.expectType), blocks.end());
            }
            std::vector<uint8_t> out;
            EXPECT_EQ(Inflate(stream, data.size(), &out), int32_t(data.size()));
            EXPECT_EQ(out, data);
        }
    }
}

TEST(PackDecompress, OutputIsBoundedByTheBuffer) {
    auto data = TextBytes(30000, 13);
    for (int level : {0, 1, 9}) {
        auto stream = ZlibDeflate(data, level);
        EXPECT_EQ(Inflate(stream, data.size()), int32_t(data.size())) << level;
        EXPECT_EQ(Inflate(stream, data.size() - 1), -1) << level;
        EXPECT_EQ(Inflate(stream, 0), -1) << level;
    }
    std::vector<uint8_t> ours(data.size() + 65536);
    ours.resize(
        PackCompress(data.data(), ours.data(), uint32_t(data.size()), 8, uint32_t(ours.size())));
    EXPECT_EQ(Inflate(ours, data.size() - 1), -1);
}

TEST(PackDecompress, EveryTruncationIsRefused) {
    auto data = TextBytes(3000, 14);
    std::vector<uint8_t> ours(data.size() + 65536);
    ours.resize(
        PackCompress(data.data(), ours.data(), uint32_t(data.size()), 8, uint32_t(ours.size())));
    for (const auto& stream : {ours, ZlibDeflate(data, 0), ZlibDeflate(data, 6, Z_FIXED)}) {
        for (size_t n = 0; n < stream.size(); ++n) {
            std::vector<uint8_t> cut(stream.begin(), stream.begin() + n);
            EXPECT_EQ(Inflate(cut, data.size()), -1) << n << " of " << stream.size();
        }
    }
}

TEST(PackDecompress, RefusesDamagedStreams) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
    };
    std::vector<Case> cases;
    cases.push_back({"block type 3", Bits().Put(1, 1).Put(3, 2).Put(0, 16).bytes});
    cases.push_back(
        {"stored length not complemented", {0x01, 0x05, 0x00, 0xFA, 0xFE, 1, 2, 3, 4, 5}});
    // Fixed block: 'a', then a match of length 3 at distance 2, before two bytes exist.
    cases.push_back(
        {"distance before the start",
         Bits().Put(1, 1).Put(1, 2).FixedLiteral('a').Code(1, 7).Code(1, 5).Code(0, 7).bytes});
    // Fixed block: length symbol 286 (8 bits, 0xC6) does not exist.
    cases.push_back(
        {"length symbol 286", Bits().Put(1, 1).Put(1, 2).FixedLiteral('a').Code(0xC6, 8).bytes});
    // Fixed block: distance symbol 30 does not exist.
    cases.push_back(
        {"distance symbol 30",
         Bits().Put(1, 1).Put(1, 2).FixedLiteral('a').Code(1, 7).Code(30, 5).Code(0, 7).bytes});
    // Dynamic block whose 19 code-length codes are all one bit long: over-subscribed.
    {
        Bits b;
        b.Put(1, 1).Put(2, 2).Put(0, 5).Put(0, 5).Put(15, 4);
        for (int i = 0; i < 19; ++i)
            b.Put(1, 3);
        b.Put(0, 32);
        cases.push_back({"over-subscribed code lengths", b.bytes});
    }
    // Dynamic block with one code-length code: incomplete, which only distance codes may be.
    {
        Bits b;
        b.Put(1, 1).Put(2, 2).Put(0, 5).Put(0, 5).Put(0, 4);
        b.Put(0, 3).Put(0, 3).Put(0, 3).Put(1, 3); // 16, 17, 18 none, 0 one bit
        b.Put(0, 32);
        cases.push_back({"incomplete code-length code", b.bytes});
    }
    // Dynamic block: code-length codes 1 and 18 of one bit; a repeat (16) first is absent,
    // so encode a start with 18 (zeros) over all 258 lengths: no end-of-block code.
    {
        Bits b;
        b.Put(1, 1).Put(2, 2).Put(0, 5).Put(0, 5).Put(15, 4);
        const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        for (int i = 0; i < 19; ++i)
            b.Put(order[i] == 18 || order[i] == 1 ? 1 : 0, 3);
        // Canonical codes: symbol 1 -> 0, symbol 18 -> 1.
        b.Code(1, 1).Put(127, 7); // 138 zeros
        b.Code(1, 1).Put(109, 7); // 120 zeros: 258 lengths, all zero
        b.Put(0, 32);
        cases.push_back({"no end-of-block code", b.bytes});
    }
    // Dynamic block: 31 distance codes declared (HDIST 30).
    cases.push_back({"too many distance codes",
                     Bits().Put(1, 1).Put(2, 2).Put(0, 5).Put(30, 5).Put(0, 4).Put(0, 32).bytes});
    cases.push_back({"empty input", {}});
    for (const Case& c : cases)
        EXPECT_EQ(Inflate(c.stream, 1000), -1) << c.name;
}

TEST(PackDecompress, DamagedBytesNeverReachOutsideTheBuffers) {
    // Every byte flipped in turn: the result is a refusal or a length within the buffer
    // (the sanitizers watch the memory).
    auto data = TextBytes(2000, 15);
    std::vector<uint8_t> ours(data.size() + 65536);
    ours.resize(
        PackCompress(data.data(), ours.data(), uint32_t(data.size()), 8, uint32_t(ours.size())));
    for (const auto& stream : {ours, ZlibDeflate(data, 6, Z_FIXED)}) {
        for (size_t i = 0; i < stream.size(); ++i) {
            for (uint8_t mask : {0x01, 0x10, 0xFF}) {
                auto bad = stream;
                bad[i] ^= mask;
                int32_t n = Inflate(bad, data.size());
                EXPECT_TRUE(n == -1 || (n >= 0 && size_t(n) <= data.size())) << i;
            }
        }
    }
}

/*
 * Compresses generated inputs with PackCompress and has zlib, an independent decoder, inflate the
 * result, so a mistake shared by the packer and PackDecompress cannot hide. ZlibInflate also
 * reports the block types, the number of final blocks and the bytes consumed, which lets the tests
 * check where blocks are closed as well as the data. The generators are seeded, and the inputs are
 * shaped to give a known range of symbol counts.
 */
#include "Vrek/Io/PackDeflate.h"
#include "Vrek/Io/PackInflate.h"
#include "Vrek/Kernel/SDebug.h"

#include "PackTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using packtest::RandomBytes;
using packtest::TextBytes;
using packtest::ZlibInflate;

namespace {

std::vector<uint8_t> Compress(const std::vector<uint8_t>& in, int level) {
    // The extra 64 KiB leaves room for input that grows when packed. A refusal returns 0 and so
    // comes back as an empty vector.
    std::vector<uint8_t> out(in.size() + 65536);
    uint32_t n =
        PackCompress(in.data(), out.data(), uint32_t(in.size()), level, uint32_t(out.size()));
    out.resize(n);
    return out;
}

// Copies of earlier stretches separated by a few random bytes: few symbols, mostly long
// matches, so the estimate promises far better than half the input.
std::vector<uint8_t> RepeatedStretches(size_t units, uint32_t seed) {
    std::vector<uint8_t> v = RandomBytes(100, seed);
    for (size_t u = 0; u < units; ++u) {
        seed = seed * 1103515245u + 12345u;
        for (int i = 0; i < 3; ++i)
            v.push_back(uint8_t(seed >> (8 * i)));
        // Copying from the last 30000 bytes keeps each source inside deflate's 32 KiB window, so
        // it can be found as a match.
        size_t from = v.size() > 30000 ? v.size() - 30000 : 0;
        // Subtracting 100 keeps the whole stretch inside the data written so far. In the first
        // unit the size is 103 and from is 0, so the start is 0, 1 or 2.
        from += (seed >> 8) % (v.size() - 100 - from);
        for (int i = 0; i < 100; ++i)
            v.push_back(v[from + i]);
    }
    return v;
}

// A 100-byte stretch again and again, three random bytes apart: four symbols every 103
// bytes, at any level.
std::vector<uint8_t> SeedCopies(size_t units, uint32_t seed) {
    // The stretch is held apart from v, because inserting a range of v into itself is not allowed
    // and growth would invalidate its iterators.
    const std::vector<uint8_t> stretch = RandomBytes(100, seed);
    std::vector<uint8_t> v = stretch;
    for (size_t u = 0; u < units; ++u) {
        seed = seed * 1103515245u + 12345u;
        for (int i = 0; i < 3; ++i)
            v.push_back(uint8_t(seed >> (8 * i)));
        v.insert(v.end(), stretch.begin(), stretch.end());
    }
    return v;
}

struct Input {
    const char* name;
    std::vector<uint8_t> data;
};

std::vector<Input> Inputs() {
    std::vector<Input> v;
    v.push_back({"one byte", {0x41}});
    v.push_back({"three bytes", {1, 2, 3}});
    v.push_back({"text 5000", TextBytes(5000, 1)});
    v.push_back({"random 3000", RandomBytes(3000, 2)});
    v.push_back({"zeros 100000", std::vector<uint8_t>(100000, 0)});
    // A match at distance 7 that is longer than 7 bytes reads bytes it has itself just produced,
    // so the decoder must copy in order.
    v.push_back({"period 7", [] {
                     std::vector<uint8_t> p(40000);
                     for (size_t i = 0; i < p.size(); ++i)
                         p[i] = uint8_t(i % 7);
                     return p;
                 }()});
    // Longer than the 64 KiB window buffer, so the window slides several times.
    v.push_back({"text 200000", TextBytes(200000, 3)});
    v.push_back({"stretches", RepeatedStretches(2500, 4)});
    return v;
}

} // namespace

TEST(PackCompress, ZlibInflatesEveryLevelWithOnlyDynamicBlocks) {
    for (const Input& in : Inputs()) {
        for (int level = 1; level <= 9; ++level) {
            SCOPED_TRACE(std::string(in.name) + " level " + std::to_string(level));
            auto packed = Compress(in.data, level);
            ASSERT_GT(packed.size(), 0u);
            auto z = ZlibInflate(packed, in.data.size());
            ASSERT_TRUE(z.ok);
            EXPECT_EQ(z.data, in.data);
            // Equal sizes mean that no stray bytes follow the final block.
            EXPECT_EQ(z.consumed, packed.size());
            ASSERT_FALSE(z.blockTypes.empty());
            // Type 2 is a block with dynamic Huffman codes; stored (0) and fixed (1) blocks must
            // not appear even where they would be smaller.
            for (int type : z.blockTypes)
                EXPECT_EQ(type, 2);
            EXPECT_EQ(z.finalBlocks, 1);

            std::vector<uint8_t> back(in.data.size());
            EXPECT_EQ(PackDecompress(packed.data(), uint32_t(packed.size()), back.data(),
                                     uint32_t(back.size())),
                      int32_t(in.data.size()));
            EXPECT_EQ(back, in.data);
        }
    }
}

// The limit for equal bytes is tight: 100000 bytes need about 388 matches of 258, so 200 bytes
// leave roughly four bits for each.
TEST(PackCompress, CompressesRedundantData) {
    auto text = TextBytes(100000, 9);
    auto fast = Compress(text, 1);
    auto best = Compress(text, 9);
    EXPECT_LT(fast.size(), text.size() / 3);
    EXPECT_LE(best.size(), fast.size());
    // 100000 equal bytes are nearly all 258-byte matches.
    EXPECT_LT(Compress(std::vector<uint8_t>(100000, 7), 8).size(), 200u);
}

TEST(PackCompress, EmptyInputIsOneFinalDynamicBlock) {
    for (int level : {1, 8}) {
        auto packed = Compress({}, level);
        ASSERT_GT(packed.size(), 0u);
        auto z = ZlibInflate(packed, 0);
        ASSERT_TRUE(z.ok);
        EXPECT_TRUE(z.data.empty());
        EXPECT_EQ(z.consumed, packed.size());
        EXPECT_EQ(z.blockTypes, std::vector<int>{2});
        EXPECT_EQ(z.finalBlocks, 1);
        // The output has no room at all, but the call still gets a valid pointer. The result 0 is
        // a length here, since a refused stream gives -1.
        uint8_t sink = 0;
        EXPECT_EQ(PackDecompress(packed.data(), uint32_t(packed.size()), &sink, 0), 0);
    }
}

TEST(PackCompress, BlocksCloseAfter8191Symbols) {
    // Random bytes are nearly all literals: 20000 of them make 8191 + 8191 + the rest.
    auto data = RandomBytes(20000, 5);
    // Two full blocks take 16382 symbols and leave about 3600 for the third. The low and the high
    // level must agree, because data this random never meets the rule for well-compressing blocks.
    for (int level : {1, 8}) {
        auto z = ZlibInflate(Compress(data, level), data.size());
        ASSERT_TRUE(z.ok);
        EXPECT_EQ(z.data, data);
        EXPECT_EQ(z.blockTypes, (std::vector<int>{2, 2, 2})) << level;
    }
}

TEST(PackCompress, AboveLevel2WellCompressingBlocksCloseAt4096Symbols) {
    // About 6000 symbols: one block where only the 8191-symbol rule applies.
    auto data = SeedCopies(1500, 6);
    // The 100 literals of the first stretch and 1500 units of four symbols make about 6100, which
    // is above 4096 but below 8191. The number of blocks therefore tells which of the two rules
    // was applied.
    for (int level = 1; level <= 9; ++level) {
        auto z = ZlibInflate(Compress(data, level), data.size());
        ASSERT_TRUE(z.ok);
        EXPECT_EQ(z.data, data);
        if (level <= 2) {
            EXPECT_EQ(z.blockTypes.size(), 1u) << level;
        } else {
            EXPECT_GE(z.blockTypes.size(), 2u) << level;
        }
    }
}

TEST(PackCompress, RefusesOutputThatDoesNotFit) {
    auto data = TextBytes(20000, 7);
    auto packed = Compress(data, 8);
    // The capacity is exactly the packed size, so it must be accepted, and one byte less must give
    // 0 instead of a cut stream.
    std::vector<uint8_t> out(packed.size());
    EXPECT_EQ(PackCompress(data.data(), out.data(), uint32_t(data.size()), 8, uint32_t(out.size())),
              packed.size());
    EXPECT_EQ(out, packed);
    EXPECT_EQ(
        PackCompress(data.data(), out.data(), uint32_t(data.size()), 8, uint32_t(out.size() - 1)),
        0u);
    // Even empty input produces a block, so a capacity of 0 is refused.
    EXPECT_EQ(PackCompress(data.data(), out.data(), 0, 8, 0), 0u);
}

namespace {
std::vector<std::string> g_printed;
}

TEST(PackCompress, BadLevelIsReportedAndWritesNothing) {
    SetDebugPrintfSink([](const char* s) { g_printed.emplace_back(s); });
    // The 0xAA fill makes a single written byte visible in the comparison at the end.
    std::vector<uint8_t> data(100, 1), out(1000, 0xAA);
    for (int level : {0, 10, -1}) {
        g_printed.clear();
        EXPECT_EQ(PackCompress(data.data(), out.data(), 100, level, 1000), 0u);
        EXPECT_EQ(g_printed, std::vector<std::string>{"fatal:bad pack level\n"});
    }
    SetDebugPrintfSink(nullptr);
    EXPECT_EQ(out, std::vector<uint8_t>(1000, 0xAA));
}

TEST(PackCompress, SameInputGivesSameStream) {
    auto data = TextBytes(70000, 8);
    // Both calls must give equal bytes, so nothing left over from the first may influence the
    // second.
    EXPECT_EQ(Compress(data, 6), Compress(data, 6));
}

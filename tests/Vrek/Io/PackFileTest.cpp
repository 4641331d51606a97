/*
 * Builds packed files, which are a 16-byte header followed by a stored or deflated body, and
 * checks that they unpack to the same data or are refused. The header helpers let a test read or
 * change single fields of a finished file. Unpacking relies on the body range, CRC, tag and raw
 * length before it trusts the inflated result, and the damage cases aim at these checks one by
 * one, recognising each by its trace text.
 */
#include "Vrek/Io/PackFile.h"
#include "Vrek/Io/PackCrc32.h"
#include "Vrek/Kernel/SDebug.h"

#include "Platform/PlatDebug.h"

#include "PackTestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using packtest::RandomBytes;
using packtest::TextBytes;
using packtest::ZlibInflate;

namespace {

PackedFileHeader HeaderOf(const std::vector<uint8_t>& file) {
    return PackReadHeader(file.data());
}

void SetHeader(std::vector<uint8_t>& file, const PackedFileHeader& h) {
    PackWriteHeader(h, file.data());
}

// Keeps the trace off stderr and remembers what was traced.
struct QuietTrace {
    QuietTrace() {
        // The sink drops the text; tests look at DebugTraceBuffer for the message instead.
        previous = plat::SetDebugSink([](const char*) {});
    }
    // The sink is shared by the whole process, so the previous one is put back even when a failed
    // assertion leaves the test early.
    ~QuietTrace() { plat::SetDebugSink(previous); }
    plat::DebugSink previous;
};

} // namespace

TEST(PackedFileHeader, LayoutIsLittleEndianAt0_4_8_12_14) {
    uint8_t bytes[16];
    // Each value is chosen so that the byte at offset i must be i + 1. The first field,
    // 0x04030201, gives 1, 2, 3, 4, so a wrong offset and a wrong byte order both show.
    PackWriteHeader({0x04030201u, 0x08070605u, 0x0C0B0A09u, 0x0E0Du, 0x100Fu}, bytes);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], i + 1) << i;
    PackedFileHeader h = PackReadHeader(bytes);
    EXPECT_EQ(h.storedLength, 0x04030201u);
    EXPECT_EQ(h.crc, 0x08070605u);
    EXPECT_EQ(h.rawLength, 0x0C0B0A09u);
    EXPECT_EQ(h.compressed, 0x0E0Du);
    EXPECT_EQ(h.tag, 0x100Fu);
}

TEST(PackFile, CompressibleDataIsStoredAsARawDeflateBody) {
    auto data = TextBytes(37800, 21);
    auto file = PackFileBuild(data.data(), uint32_t(data.size()), kPackTagRanking);
    PackedFileHeader h = HeaderOf(file);
    EXPECT_EQ(h.compressed, 1);
    EXPECT_EQ(h.tag, kPackTagRanking);
    EXPECT_EQ(h.rawLength, data.size());
    EXPECT_LT(h.storedLength, data.size());
    ASSERT_EQ(file.size(), kPackedFileHeaderSize + h.storedLength);
    // The CRC covers the body as stored, here the compressed bytes, so it can be checked before
    // anything is inflated.
    EXPECT_EQ(h.crc, PackCrc32(file.data() + 16, h.storedLength));

    // Past the header the body is a bare deflate stream, which zlib can read without knowing the
    // container.
    std::vector<uint8_t> body(file.begin() + 16, file.end());
    auto z = ZlibInflate(body, data.size());
    ASSERT_TRUE(z.ok);
    EXPECT_EQ(z.data, data);

    std::vector<uint8_t> back;
    PackedFileHeader got{};
    ASSERT_EQ(PackFileUnpack(file.data(), file.size(), kPackTagRanking, &back, &got), 0);
    EXPECT_EQ(back, data);
    EXPECT_EQ(got.storedLength, h.storedLength);
}

TEST(PackFile, DataThatDoesNotShrinkIsStoredAsItIs) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        bool store;
    };
    // Three ways lead to a stored body: data too random to shrink, no data at all, and a caller
    // who asks for it although the text would compress.
    const Case cases[] = {
        {"288 random bytes", RandomBytes(288, 22), false},
        {"no bytes", {}, false},
        {"forced store", TextBytes(5000, 23), true},
    };
    for (const Case& c : cases) {
        auto file =
            PackFileBuild(c.data.data(), uint32_t(c.data.size()), kPackTagSettings, c.store);
        PackedFileHeader h = HeaderOf(file);
        EXPECT_EQ(h.compressed, 0) << c.name;
        EXPECT_EQ(h.storedLength, c.data.size()) << c.name;
        EXPECT_EQ(h.rawLength, c.data.size()) << c.name;
        EXPECT_EQ(h.crc, PackCrc32(c.data.data(), uint32_t(c.data.size()))) << c.name;
        EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), file.begin() + 16)) << c.name;
        // The vector starts with one byte so that the empty case proves the old content is
        // replaced.
        std::vector<uint8_t> back{1};
        // A tag of -1 accepts a file with whatever tag it carries.
        EXPECT_EQ(PackFileUnpack(file.data(), file.size(), -1, &back), 0) << c.name;
        EXPECT_EQ(back, c.data) << c.name;
    }
}

TEST(PackFile, AnyNonZeroCompressedFlagMeansDeflate) {
    auto data = TextBytes(5000, 24);
    auto file = PackFileBuild(data.data(), uint32_t(data.size()), kPackTagEngineData);
    PackedFileHeader h = HeaderOf(file);
    ASSERT_EQ(h.compressed, 1);
    // Bits beyond the lowest are set to show that the flag is compared with zero, not with 1. The
    // CRC needs no update, since it does not cover the header.
    h.compressed = 0x8001;
    SetHeader(file, h);
    std::vector<uint8_t> back;
    EXPECT_EQ(PackFileUnpack(file.data(), file.size(), kPackTagEngineData, &back), 0);
    EXPECT_EQ(back, data);
}

TEST(PackFile, DamagedContainersAreRefused) {
    QuietTrace quiet;
    auto data = TextBytes(6000, 25);
    const auto packed = PackFileBuild(data.data(), uint32_t(data.size()), kPackTagStageRecord);
    const auto stored =
        PackFileBuild(data.data(), uint32_t(data.size()), kPackTagStageRecord, true);
    ASSERT_EQ(HeaderOf(packed).compressed, 1);

    // Rewrites the header, the CRC made right again unless told otherwise.
    auto edit = [](std::vector<uint8_t> f, auto change, bool fixCrc = true) {
        // The file is taken by value, so packed and stored stay intact for the next case. The
        // change may alter or shorten the body as well as the header, which is why the CRC and the
        // header are written after it.
        PackedFileHeader h = PackReadHeader(f.data());
        change(h, f);
        // A corrected CRC lets the damage get past the CRC check to the one under test. The length
        // test keeps PackCrc32 from reading beyond the file when a case sets a huge stored length.
        if (fixCrc && h.storedLength <= f.size() - 16)
            h.crc = PackCrc32(f.data() + 16, h.storedLength);
        PackWriteHeader(h, f.data());
        return f;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int32_t tag;
        const char* trace;
    };
    // The cases go from outer to inner checks. A raw length of 0xFFFFFFFF is refused as a length,
    // since deflate expands at most about 1032 to 1, while a length off by one is plausible and is
    // noticed by inflating. Flipping 0x06 in byte 16, the first of the body, changes the two block
    // type bits.
    std::vector<Case> cases = {
        {"empty file", {}, -1, "packed file too short"},
        {"15 bytes", std::vector<uint8_t>(packed.begin(), packed.begin() + 15), -1,
         "packed file too short"},
        {"body cut by one byte", std::vector<uint8_t>(packed.begin(), packed.end() - 1), -1,
         "packed file body out of range"},
        {"stored length huge",
         edit(packed, [](PackedFileHeader& h, auto&) { h.storedLength = 0xFFFFFFF0u; }), -1,
         "packed file body out of range"},
        {"crc wrong",
         edit(
             packed, [](PackedFileHeader& h, auto&) { h.crc ^= 1; }, false),
         -1, "packed file crc error"},
        {"body byte flipped",
         edit(
             packed, [](PackedFileHeader&, auto& f) { f[40] ^= 0x20; }, false),
         -1, "packed file crc error"},
        {"wrong tag", packed, kPackTagSettings, "packed file tag error"},
        {"stored raw longer than its body",
         edit(stored, [](PackedFileHeader& h, auto&) { h.rawLength = h.storedLength + 1; }), -1,
         "packed file raw length error"},
        {"raw length beyond any stream of the body",
         edit(packed, [](PackedFileHeader& h, auto&) { h.rawLength = 0xFFFFFFFFu; }), -1,
         "packed file raw length error"},
        {"raw length one more than the stream gives",
         edit(packed, [](PackedFileHeader& h, auto&) { h.rawLength += 1; }), -1,
         "packed file inflate error"},
        {"raw length one less than the stream gives",
         edit(packed, [](PackedFileHeader& h, auto&) { h.rawLength -= 1; }), -1,
         "packed file inflate error"},
        {"stream damaged under a good crc",
         edit(packed, [](PackedFileHeader&, auto& f) { f[16] ^= 0x06; }), -1,
         "packed file inflate error"},
        {"stream cut under a good crc",
         edit(packed,
              [](PackedFileHeader& h, auto& f) {
                  // The header and the file lose the same two bytes, so the body range still fits
                  // and the missing end is left for the inflater to notice.
                  h.storedLength -= 2;
                  f.resize(f.size() - 2);
              }),
         -1, "packed file inflate error"},
    };
    for (const Case& c : cases) {
        // The vector starts filled, so finding it empty proves that a refusal clears the caller's
        // old data.
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_EQ(PackFileUnpack(c.file.data(), c.file.size(), c.tag, &out), -1) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_NE(std::strstr(DebugTraceBuffer(), c.trace), nullptr)
            << c.name << ": " << DebugTraceBuffer();
    }
}

TEST(PackFile, CheckThenUnpackIntoTheCallersBuffer) {
    auto data = TextBytes(4000, 26);
    auto file = PackFileBuild(data.data(), uint32_t(data.size()), kPackTagEngineData);
    PackedFileHeader h{};
    // The check must come first: it fills the header, whose raw length gives the size of the
    // buffer.
    ASSERT_EQ(PackFileCheck(file.data(), file.size(), &h), 0);
    EXPECT_EQ(h.tag, kPackTagEngineData);
    std::vector<uint8_t> out(h.rawLength);
    // The call is given no buffer size, so out must hold at least rawLength bytes.
    ASSERT_EQ(PackFileUnpackBody(file.data(), h, out.data()), 0);
    EXPECT_EQ(out, data);
}

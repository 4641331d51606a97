/*
 * Checks the packer against exact bytes, round trips and damaged blocks. A block is a 20-byte
 * header, a control part and a literal part; the control part says how many literals to copy and
 * which earlier output to repeat. Method 1 writes it in bytes, methods 2 to 4 as a bit stream, and
 * method 5 has literals only. Compress builds a block, Assign checks its header, and Expand then
 * decodes it and refuses contents that do not fit. The helpers split real blocks into parts or
 * build them by hand, so both directions can be tested apart.
 */
#include "Vrek/Io/SLzPack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Pack(const Bytes& data, int32_t level) {
    SLzPack lz;
    EXPECT_EQ(lz.Compress(data.data(), static_cast<int32_t>(data.size()), level), 0);
    // The data belongs to the local packer, so it is copied out before lz is destroyed.
    const uint8_t* p = static_cast<const uint8_t*>(lz.GetData());
    return Bytes(p, p + lz.GetPackedSize());
}

Bytes FromText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Copying avoids an unaligned read, but takes the host's byte order, so the tests expect a
// little-endian machine. The caller must make sure that four bytes exist at the offset.
uint32_t Field32(const Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void SetField32(Bytes& b, size_t at, uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

Bytes ControlPart(const Bytes& block) {
    return Bytes(block.begin() + 20, block.begin() + 20 + Field32(block, 8));
}
Bytes LiteralPart(const Bytes& block) {
    // Runs to the end of the block instead of using the literal size, so stray bytes behind the
    // literals would show up in a comparison.
    return Bytes(block.begin() + 20 + Field32(block, 8), block.end());
}

// Unpacks a block through Assign; -1 (and the output untouched) when it is refused.
int32_t Unpack(const Bytes& block, Bytes* out, size_t available) {
    SLzPack lz;
    if (lz.Assign(block.data(), available) != 0) return -1;
    // The filler makes bytes that Expand left unwritten differ from zeros. Assign has to succeed
    // first, because the original size comes from the header.
    out->assign(lz.GetOriginalSize(), 0xEE);
    return lz.Expand(out->data(), out->size());
}
int32_t Unpack(const Bytes& block, Bytes* out) {
    return Unpack(block, out, block.size());
}

// Bytes 0..n-1 modulo 256: no two equal bytes closer than 256.
Bytes Counting(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i);
    return b;
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes
// everywhere. A smaller range gives fewer symbols, such as 0 to 2 for a range of 3.
Bytes Random(size_t n, uint32_t seed, int range = 256) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (uint8_t& c : b)
        c = static_cast<uint8_t>(gen() % range);
    return b;
}

// Block made by hand from its parts.
Bytes Block(uint16_t method, const Bytes& control, const Bytes& literals, uint32_t unpacked) {
    // The sizes in the header always agree with the parts, so Assign accepts the block and any
    // fault in the contents is left for Expand to find. Control {4, 0, 0} with "abcd" gives a
    // total of 20 + 3 + 4 = 27.
    Bytes b(20);
    b[0] = 1;
    b[2] = static_cast<uint8_t>(method);
    SetField32(b, 4, static_cast<uint32_t>(20 + control.size() + literals.size()));
    SetField32(b, 8, static_cast<uint32_t>(control.size()));
    SetField32(b, 12, static_cast<uint32_t>(literals.size()));
    SetField32(b, 16, unpacked);
    b.insert(b.end(), control.begin(), control.end());
    b.insert(b.end(), literals.begin(), literals.end());
    return b;
}

} // namespace

TEST(SLzPack, EmptyInputIsTwentyOneBytes) {
    Bytes block = Pack({}, 1);
    // Even empty input has one control byte, a literal run of 0, hence 20 + 1 = 21 bytes.
    const Bytes expected = {1, 0, 1, 0, 21, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(block, expected);
    Bytes out;
    EXPECT_EQ(Unpack(block, &out), 0);
    EXPECT_TRUE(out.empty());
}

TEST(SLzPack, KnownBlocksOfLevelOne) {
    struct Case {
        const char* what;
        Bytes data;
        Bytes control;
        std::string literals;
    };
    Bytes run16(16, 'x');
    // "abcd" is found again twice; the shortest match wins over the longer, older one.
    Bytes shortest = FromText("abcdefghabcdXYZWabcdefgh");
    Bytes far = Counting(100);
    far.insert(far.end(), {0, 1, 2, 3});
    // Control is a literal count, then a distance and a length, each stored less 4, and so on in
    // turn. Sixteen equal bytes read as 4 literals, distance 4 length 4, a run of 0, then distance
    // 8 length 8: 4 + 4 + 8 = 16. A match is never longer than its distance, which is why the run
    // doubles instead of overlapping itself.
    const Case cases[] = {
        {"abc", FromText("abc"), {0x03}, "abc"},
        {"sixteen equal", run16, {0x04, 0x00, 0x00, 0x00, 0x04, 0x04}, "xxxx"},
        {"shortest match", shortest, {8, 4, 0, 4, 4, 0, 0, 12, 0}, "abcdefghXYZW"},
        {"distance 100", far, {100, 96, 0}, std::string(far.begin(), far.begin() + 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes block = Pack(c.data, 1);
        EXPECT_EQ(ControlPart(block), c.control);
        EXPECT_EQ(LiteralPart(block), FromText(c.literals));
        EXPECT_EQ(Field32(block, 4), 20 + c.control.size() + c.literals.size());
        EXPECT_EQ(Field32(block, 16), c.data.size());
        Bytes out;
        EXPECT_EQ(Unpack(block, &out), 0);
        EXPECT_EQ(out, c.data);
    }
}

TEST(SLzPack, LongLiteralRunsTakeMoreCountBytes) {
    struct Case {
        size_t n;
        Bytes control;
    };
    // Counting bytes repeat only 256 apart, so runs up to 256 stay literal at level 1.
    const Case cases[] = {{127, {0x7F}}, {128, {0x81, 0x00}}, {256, {0x82, 0x00}}};
    for (const Case& c : cases) {
        Bytes block = Pack(Counting(c.n), 1);
        EXPECT_EQ(ControlPart(block), c.control) << c.n;
    }
    // A random run longer than 16383 bytes needs three.
    Bytes data = Random(20000, 7);
    Bytes block = Pack(data, 1);
    ASSERT_GE(Field32(block, 8), 3u);
    EXPECT_EQ(block[20] & 0x80, 0x80);
    EXPECT_EQ(block[21] & 0x80, 0x80);
    Bytes out;
    EXPECT_EQ(Unpack(block, &out), 0);
    EXPECT_EQ(out, data);
}

TEST(SLzPack, BitStreamCodesOfMethodsTwoToFour) {
    struct Case {
        const char* what;
        Bytes data;
        int32_t level;
        Bytes control;
    };
    Bytes far = Counting(100);
    far.insert(far.end(), {0, 1, 2, 3});
    // The far rows can be read bit by bit. The run of 100 is 110 and then 60 in seven bits,
    // counted from 40. At level 3 the distance follows as 11 and 96 - 80 = 16 in eight bits, then
    // five zero bits for length 4: 25 bits, so four bytes. At level 2 all 104 bytes are one run,
    // 110 and then 64.
    const Case cases[] = {
        {"empty", {}, 2, {0x00}},
        {"abc", FromText("abc"), 3, {0x30}},
        // 0100 00000 00000 0000 00100 00100: 28 bits.
        {"sixteen equal", Bytes(16, 'x'), 2, {0x40, 0x00, 0x08, 0x40}},
        // 680 opens the fifth group of the run code: 16 bits, so one extra zero byte.
        {"run of 680", Counting(680), 2, {0xF0, 0x00, 0x00}},
        // Distance 100 lies outside the window of level 2.
        {"far, level 2", far, 2, {0xD0, 0x00}},
        // D - 4 = 96 is in group 3: prefix 11 at level 3, 110 at level 4.
        {"far, level 3", far, 3, {0xCF, 0x31, 0x00, 0x00}},
        {"far, level 4", far, 4, {0xCF, 0x30, 0x80, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes block = Pack(c.data, c.level);
        EXPECT_EQ(block[2], c.level);
        EXPECT_EQ(ControlPart(block), c.control);
        Bytes out;
        EXPECT_EQ(Unpack(block, &out), 0);
        EXPECT_EQ(out, c.data);
    }
}

TEST(SLzPack, RoundTripsAtEveryLevel) {
    struct Input {
        const char* what;
        Bytes data;
    };
    std::vector<Input> inputs = {
        {"empty", {}},
        {"one byte", {0x5A}},
        {"four equal", Bytes(4, 9)},
        {"long run", Bytes(5000, 'a')},
        {"random", Random(6000, 1)},
        {"few symbols", Random(6000, 2, 3)},
        {"text", {}},
    };
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "line " + std::to_string(i % 37) + " of the stage list\n";
    // Fills the "text" entry, which is the last one only until the periods are appended below.
    inputs.back().data = FromText(text);
    // Periods at and around each window edge.
    for (size_t period : {83u, 84u, 259u, 260u, 339u, 340u, 1363u, 1364u}) {
        Bytes unit = Random(period, static_cast<uint32_t>(period));
        Bytes data;
        for (int i = 0; i < 4; ++i)
            data.insert(data.end(), unit.begin(), unit.end());
        inputs.push_back({"period", data});
    }
    for (const Input& in : inputs) {
        for (int32_t level = 1; level <= 5; ++level) {
            SCOPED_TRACE(std::string(in.what) + " " + std::to_string(in.data.size()) + " level " +
                         std::to_string(level));
            Bytes block = Pack(in.data, level);
            EXPECT_EQ(block[2], level);
            if (level == 5) {
                // Level 5 has no control part, so the block is the data plus the header.
                EXPECT_EQ(block.size(), in.data.size() + 20);
            }
            Bytes out;
            ASSERT_EQ(Unpack(block, &out), 0);
            EXPECT_EQ(out, in.data);
        }
    }
}

TEST(SLzPack, RepetitionsShrinkWithinTheirWindow) {
    Bytes unit = Random(300, 3);
    Bytes data;
    for (int i = 0; i < 10; ++i)
        data.insert(data.end(), unit.begin(), unit.end());
    // Period 300 lies beyond levels 1 and 2 but inside levels 3 and 4.
    EXPECT_GT(Pack(data, 1).size(), data.size());
    EXPECT_GT(Pack(data, 2).size(), data.size());
    EXPECT_LT(Pack(data, 3).size(), 400u);
    EXPECT_LT(Pack(data, 4).size(), 400u);
}

TEST(SLzPack, CompressRefusesBadArguments) {
    SLzPack lz;
    const uint8_t data[4] = {1, 2, 3, 4};
    for (int32_t level : {0, 6, -1})
        EXPECT_EQ(lz.Compress(data, 4, level), -1) << level;
    EXPECT_EQ(lz.Compress(data, -1, 1), -1);
    // Null is refused because 4 bytes are claimed; a size of 0 is valid input, as the empty block
    // shows.
    EXPECT_EQ(lz.Compress(nullptr, 4, 1), -1);
    EXPECT_EQ(lz.GetData(), nullptr);
    EXPECT_EQ(lz.GetPackedSize(), 0u);
}

TEST(SLzPack, AssignChecksHeaderAgainstBytes) {
    Bytes good = Pack(FromText("abcabcabcabc"), 1);
    SLzPack lz;
    // Assigning nothing succeeds and leaves the packer empty, and an empty packer refuses to
    // expand.
    EXPECT_EQ(lz.Assign(nullptr, 0), 0);
    EXPECT_EQ(lz.GetData(), nullptr);
    Bytes out(16);
    EXPECT_EQ(lz.Expand(out.data(), out.size()), -1);

    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Each row changes one field of a good block. Altering the control or literal size breaks the
    // rule that the header's 20 bytes and both parts add up to the total.
    const Case damaged[] = {
        {"format 2", 0, 2},
        {"total 0", 4, 0},
        {"total too large", 4, static_cast<uint32_t>(good.size() + 1)},
        {"control too small", 8, Field32(good, 8) - 1},
        {"literal too large", 12, Field32(good, 12) + 1},
    };
    for (const Case& c : damaged) {
        Bytes b = good;
        // Format is a single byte. A 32-bit write at offset 0 would also wipe the method in byte
        // 2, and the refusal would no longer prove the format check.
        if (c.at == 0) {
            b[0] = static_cast<uint8_t>(c.value);
        } else {
            SetField32(b, c.at, c.value);
        }
        EXPECT_EQ(lz.Assign(b.data(), b.size()), -1) << c.what;
        EXPECT_EQ(lz.GetData(), nullptr);
        EXPECT_EQ(lz.Expand(out.data(), out.size()), -1) << c.what;
    }
    // The header's total must lie within the bytes there are.
    EXPECT_EQ(lz.Assign(good.data(), good.size() - 1), -1);
    // One byte short of the header, so its fields cannot all be read.
    EXPECT_EQ(lz.Assign(good.data(), 19), -1);
    EXPECT_EQ(lz.Assign(good.data(), good.size()), 0);
    EXPECT_EQ(lz.GetOriginalSize(), 12u);
    EXPECT_EQ(lz.GetPackedSize(), good.size());
}

TEST(SLzPack, ExpandRefusesDamagedContents) {
    struct Case {
        const char* what;
        Bytes block;
    };
    // In the method 1 rows, {4, 1, 0} asks for distance 5 after only 4 bytes of output, and {4, 0,
    // 1} for length 5 at distance 4. In the bit stream row, 0x40 holds a run of 4 and four spare
    // bits, too few for a distance.
    const Case cases[] = {
        {"run beyond literals", Block(1, {5}, FromText("abcd"), 5)},
        {"run beyond output", Block(1, {5}, FromText("abcde"), 4)},
        {"distance before output", Block(1, {4, 1, 0}, FromText("abcd"), 8)},
        {"match overlaps itself", Block(1, {4, 0, 1}, FromText("abcd"), 9)},
        {"match beyond output", Block(1, {4, 0, 0}, FromText("abcd"), 7)},
        {"control ends in a match", Block(1, {4, 0}, FromText("abcd"), 8)},
        {"control ends early", Block(1, {}, FromText("abcd"), 4)},
        {"count of five bytes", Block(1, {0x80, 0x80, 0x80, 0x80, 0x01}, {}, 1)},
        {"bit stream ends early", Block(2, {0x40}, FromText("abcd"), 8)},
        {"unknown method 0", Block(0, {3}, FromText("abc"), 3)},
        {"unknown method 6", Block(6, {3}, FromText("abc"), 3)},
        {"method 5 short of literals", Block(5, {}, FromText("abc"), 4)},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(Unpack(c.block, &out), -1) << c.what;
    }
    // The same shapes with sound values unpack.
    Bytes out;
    // Four literals, then distance 4 and length 4, end exactly at 8 bytes. This is the longest
    // match distance 4 allows and differs from refused rows by a single value.
    EXPECT_EQ(Unpack(Block(1, {4, 0, 0}, FromText("abcd"), 8), &out), 0);
    EXPECT_EQ(out, FromText("abcdabcd"));
    EXPECT_EQ(Unpack(Block(5, {}, FromText("abc"), 3), &out), 0);
    EXPECT_EQ(out, FromText("abc"));
}

TEST(SLzPack, ExpandNeedsRoomForTheWholeData) {
    Bytes block = Pack(Bytes(100, 'q'), 1);
    SLzPack lz;
    ASSERT_EQ(lz.Assign(block.data(), block.size()), 0);
    Bytes out(100);
    // Room is checked against the original size, so one byte too few refuses the call, and the
    // same packer can then expand into enough room.
    EXPECT_EQ(lz.Expand(out.data(), 99), -1);
    EXPECT_EQ(lz.Expand(out.data(), 100), 0);
    EXPECT_EQ(out, Bytes(100, 'q'));
}

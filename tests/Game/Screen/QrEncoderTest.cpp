// The QR Code encoder's steps against known answers: bit streams and their segments, the
// codewords and error correction of the standard's example, format and version words and
// where they lie, terminator and pad codewords, the version search, failures that keep the
// last symbol, the automatic mask choice and the penalty rules on hand-made matrices.
#include "Game/Screen/QRDraw.h"
#include "tests/Game/Screen/QrEncoderProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pointer borrows the string's own storage, so the string must outlive its use, and the length
// has to be passed separately.
const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// The first bits of the data stream as '0' and '1'.
std::string BitString(const QrEncoder& qr, int32_t bits) {
    std::string s;
    // Bits count from the top of each byte, as the encoder writes them: i = 0 reads 0x80 of byte
    // 0, and i = 10 reads 0x20 of byte 1.
    for (int32_t i = 0; i < bits; ++i)
        s += (QrEncoderProbe(qr).GetDataCodewords()[i >> 3] >> (7 - (i & 7))) & 1 ? '1' : '0';
    return s;
}

// The segments of a data stream, read back with the standard's count widths: (mode,
// characters) each.
std::vector<std::pair<int32_t, int32_t>> Segments(const QrEncoder& qr, int32_t group) {
    // This reads a stream left by EncodeSegments, not one finished by Encode: the terminator's
    // 0000 would be taken for a mode, and the count after it could be read past the end of the
    // bits.
    std::vector<std::pair<int32_t, int32_t>> out;
    const std::string bits = BitString(qr, QrEncoderProbe(qr).GetBitCount());
    size_t pos = 0;
    auto take = [&](int32_t n) {
        int32_t v = 0;
        for (int32_t i = 0; i < n; ++i)
            v = v * 2 + (bits[pos++] - '0');
        return v;
    };
    // Only headers are decoded. The characters are skipped by the number of bits their count
    // implies, so a wrong mode, count or width throws off every later header or the final
    // position.
    while (pos + 4 <= bits.size()) {
        const int32_t mode = take(4);
        int32_t width = 0, dataBits = 0;
        // Rows are the version groups 0 to 2; columns are numeric, alphanumeric, byte and kanji,
        // in the order that index picks them.
        const int32_t widths[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};
        const int32_t index = mode == 1 ? 0 : mode == 2 ? 1 : mode == 4 ? 2 : 3;
        width = widths[group][index];
        const int32_t n = take(width);
        // Three digits take 10 bits, a remaining pair 7 and a single one 4. Eight digits give 8 /
        // 3 * 10 + 7 = 27, which with mode and count makes 4 + 10 + 27 = 41 bits in group 0.
        if (mode == 1) dataBits = n / 3 * 10 + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
        if (mode == 2) dataBits = n / 2 * 11 + n % 2 * 6;
        if (mode == 4) dataBits = n * 8;
        if (mode == 8) dataBits = n * 13;
        pos += size_t(dataBits);
        out.emplace_back(mode, n);
    }
    // A count that claims more or fewer bits than were written ends up here, as do one to three
    // stray bits too short for another mode.
    EXPECT_EQ(pos, bits.size());
    return out;
}

// ---------------------------------------------------------------------------------------
// Bit streams and segments.

TEST(QrEncoder, SegmentsEncodeToTheStandardsBits) {
    const struct {
        const char* text;
        const char* bits;
    } kCases[] = {
        // 0001, count 8 in 10 bits, 012 345 in 10 bits each, 67 in 7.
        {"01234567", "0001"
                     "0000001000"
                     "0000001100"
                     "0101011001"
                     "1000011"},
        // 0010, count 5 in 9 bits, AC and -4 in 11 bits each, 2 in 6.
        {"AC-42", "0010"
                  "000000101"
                  "00111001110"
                  "11100111001"
                  "000010"},
        // 0100, count 2 in 8 bits, the bytes.
        {"a\xff", "0100"
                  "00000010"
                  "01100001"
                  "11111111"},
        // 1000, count 1 in 8 bits, 0x935F as 0xD9F in 13 bits.
        {"\x93\x5f", "1000"
                     "00000001"
                     "0110110011111"},
    };
    // One encoder serves all the cases, so each EncodeSegments call has to start its stream
    // afresh; leftovers of the case before would break the exact comparison.
    static QrEncoder qr;
    for (const auto& c : kCases) {
        const std::string text = c.text;
        ASSERT_TRUE(qr.EncodeSegments(0, Bytes(text), int32_t(text.size()))) << c.text;
        EXPECT_EQ(BitString(qr, QrEncoderProbe(qr).GetBitCount()), c.bits) << c.text;
    }
}

TEST(QrEncoder, TextsSplitIntoModeSegmentsByTheGroupsThresholds) {
    constexpr int32_t N = 1, A = 2, B = 4, K = 8;
    // In group 0, six digits between bytes cost 48 bits as bytes, but 34 as a numeric segment plus
    // 12 for the next byte header, so they split; five cost 40 against 43 and stay. Group 1 has
    // wider counts and needs eight. Not every threshold is the bit optimum: twelve digits after
    // ABCD stay alphanumeric at 66 bits, though a numeric segment would take 54. The literal is
    // broken after \xa0 because the hex escape would otherwise swallow the c and d that follow.
    const struct {
        const char* text;
        int32_t group;
        std::vector<std::pair<int32_t, int32_t>> segments;
    } kCases[] = {
        {"abc123456def", 0, {{B, 3}, {N, 6}, {B, 3}}},
        {"abc12345def", 0, {{B, 11}}},
        {"abc123456def", 1, {{B, 12}}},
        {"abc12345678def", 1, {{B, 3}, {N, 8}, {B, 3}}},
        {"1234!A", 0, {{A, 4}, {B, 2}}},
        {"1234!A5", 0, {{A, 4}, {B, 3}}},
        {"0123456789012ABC", 0, {{N, 13}, {A, 3}}},
        {"ABCD0123456789012", 0, {{A, 4}, {N, 13}}},
        {"ABCD012345678901", 0, {{A, 16}}},
        {"ABCD0123456789012", 1, {{A, 17}}},
        {"abcDEFGHIJKLMN", 0, {{B, 3}, {A, 11}}},
        {"abcDEFGHIJKLM", 0, {{B, 13}}},
        {"ab\x88\x9f\x88\xa0"
         "cd",
         0,
         {{B, 2}, {K, 2}, {B, 2}}},
        {"ab\x88", 0, {{B, 3}}},
        {"\x9f\xfc\x9f\xfd", 0, {{K, 1}, {B, 2}}},
        {"\xeb\xbf\xeb\xc0", 2, {{K, 1}, {B, 2}}},
    };
    static QrEncoder qr;
    for (const auto& c : kCases) {
        const std::string text = c.text;
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" group " << c.group);
        ASSERT_TRUE(qr.EncodeSegments(c.group, Bytes(text), int32_t(text.size())));
        // Kanji segments count characters, not bytes: the four bytes 88 9F 88 A0 are expected as
        // {K, 2}.
        EXPECT_EQ(Segments(qr, c.group), c.segments);
    }
}

TEST(QrEncoder, CharacterClassesAndValues) {
    // The pairs sit on the edges of both lead ranges and of the trail range. The value comes from
    // subtracting 0x8140, or 0xC140 from lead 0xE0 on, then taking high byte * 0xC0 + low byte.
    // For 0x935F that is 0x121F, and 0x12 * 0xC0 + 0x1F = 0xD9F. The last pair, 0xEBBF, gives
    // 0x1FFF, the largest value 13 bits hold.
    const struct {
        uint8_t lead, trail;
        bool kanji;
        int32_t value;
    } kPairs[] = {
        {0x81, 0x40, true, 0},      {0x93, 0x5F, true, 0xD9F},  {0xE4, 0xAA, true, 0x1AAA},
        {0x9F, 0xFC, true, 0x173C}, {0xE0, 0x40, true, 0x1740}, {0xEB, 0xBF, true, 0x1FFF},
        {0x80, 0x40, false, 0},     {0xA0, 0x40, false, 0},     {0xEC, 0x40, false, 0},
        {0x81, 0x3F, false, 0},     {0x9F, 0xFD, false, 0},     {0xEB, 0xC0, false, 0},
    };
    for (const auto& p : kPairs) {
        const uint8_t bytes[2] = {p.lead, p.trail};
        EXPECT_EQ(QrEncoder::IsKanji(bytes, 2), p.kanji) << std::hex << int(p.lead) << int(p.trail);
        // A lead byte with nothing after it is not kanji, whatever its value; this keeps the check
        // from reading past the text and sends a final 0x88 out as a plain byte.
        EXPECT_FALSE(QrEncoder::IsKanji(bytes, 1));
        // The value 0 in the refused rows is only a filler, so it is not compared.
        if (p.kanji) {
            EXPECT_EQ(QrEncoder::KanjiValue(bytes), p.value);
        }
    }
    // A character's place in this string is its alphanumeric value, so the order matters: 0 is 0,
    // A is 10, the space is 36 and the colon is 44.
    const std::string alphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    for (int32_t c = 0; c < 256; ++c) {
        const size_t at = c == 0 ? std::string::npos : alphanumerics.find(char(c));
        EXPECT_EQ(QrEncoder::AlphanumericValue(uint8_t(c)),
                  at == std::string::npos ? -1 : int32_t(at))
            << c;
        EXPECT_EQ(QrEncoder::IsNumeric(uint8_t(c)), c >= '0' && c <= '9');
    }
}

TEST(QrEncoder, BitWriterRefusesToGrowPastTheLargestSymbol) {
    static QrEncoder qr;
    ASSERT_TRUE(qr.EncodeSegments(0, Bytes("a"), 1));
    // PutBits takes a bit position, a value and a width, and returns the position after the write.
    // Three bits ending exactly at the limit are still accepted; they fill the low end of the last
    // byte, which reads 0x07 only if its other five bits were zero.
    EXPECT_EQ(qr.PutBits(QrEncoder::kMaxBits - 3, 0x7, 3), QrEncoder::kMaxBits);
    EXPECT_EQ(QrEncoderProbe(qr).GetDataCodewords()[QrEncoder::kMaxDataCodewords - 1], 0x07);
    EXPECT_EQ(qr.PutBits(QrEncoder::kMaxBits - 3, 0xF, 4), -1);
    // A position of -1 comes back as -1, so a failure carries through a chain of writes and can be
    // tested once at the end.
    EXPECT_EQ(qr.PutBits(-1, 1, 1), -1);
    // A stream of more than 2956 bytes overflows in every group.
    const std::string big(2957, 'a');
    // The bytes alone need 2957 * 8 = 23656 bits against a limit of 2956 * 8 = 23648, so the width
    // of the count plays no part in the refusal.
    for (int32_t group = 0; group < 3; ++group)
        EXPECT_FALSE(qr.EncodeSegments(group, Bytes(big), int32_t(big.size())));
}

// ---------------------------------------------------------------------------------------
// Codewords.

TEST(QrEncoder, StandardExampleGivesItsDataAndErrorCorrectionCodewords) {
    static QrEncoder qr;
    // Level 1 at version 1 holds 16 data and 10 check codewords in a single block. A mask of -1
    // leaves the choice to the encoder, and a length of 0 has it measure the text up to its
    // terminating zero.
    ASSERT_EQ(qr.Encode(1, 1, false, -1, "01234567", 0), 1);
    // The 41 stream bits and 4 terminator bits make 45, zeros fill them up to 48, and so the first
    // six bytes carry the text. The remaining ten alternate 0xEC and 0x11.
    const uint8_t kData[16] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                               0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const uint8_t kEcc[10] = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    ASSERT_EQ(QrEncoderProbe(qr).GetCodewordCount(), 26);
    EXPECT_EQ(std::vector<uint8_t>(QrEncoderProbe(qr).GetDataCodewords(),
                                   QrEncoderProbe(qr).GetDataCodewords() + 16),
              std::vector<uint8_t>(kData, kData + 16));
    EXPECT_EQ(std::vector<uint8_t>(QrEncoderProbe(qr).GetCodewords(),
                                   QrEncoderProbe(qr).GetCodewords() + 16),
              std::vector<uint8_t>(kData, kData + 16));
    EXPECT_EQ(std::vector<uint8_t>(QrEncoderProbe(qr).GetCodewords() + 16,
                                   QrEncoderProbe(qr).GetCodewords() + 26),
              std::vector<uint8_t>(kEcc, kEcc + 10));
}

// Reed-Solomon remainders worked out here the slow way: GF(256) products by shifts and
// the generator multiplied out from its roots.
uint8_t GfMul(uint8_t a, uint8_t b) {
    uint32_t r = 0, x = a;
    // The reduction by 0x11D has to come before x is added, since the shift at the end of the
    // previous round may have set bit 8. For 0x80 times 2, x becomes 0x100, is reduced to 0x1D,
    // and that is the product.
    for (; b; b >>= 1, x <<= 1) {
        if (x & 0x100) x ^= 0x11D;
        if (b & 1) r ^= x;
    }
    return uint8_t(r);
}

std::vector<uint8_t> ReferenceEcc(const std::vector<uint8_t>& data, int32_t r) {
    // Coefficients run from the highest power down, and each round multiplies by (x + root), with
    // the roots 1, 2, 4 and so on. Two rounds give {1}, {1, 1} and then {1, 3, 2}, since (x + 1)(x
    // + 2) = x^2 + 3x + 2 in this field.
    std::vector<uint8_t> gen = {1};
    uint8_t root = 1;
    for (int32_t i = 0; i < r; ++i, root = GfMul(root, 2)) {
        std::vector<uint8_t> next(gen.size() + 1, 0);
        for (size_t k = 0; k < gen.size(); ++k) {
            next[k] ^= gen[k];
            next[k + 1] ^= GfMul(gen[k], root);
        }
        gen = next;
    }
    // Appending r zeros multiplies the data by x^r, which leaves room for the remainder and keeps
    // i + k inside the vector.
    std::vector<uint8_t> rem(data);
    rem.resize(data.size() + size_t(r), 0);
    for (size_t i = 0; i < data.size(); ++i) {
        // The leading value must be copied first: gen[0] is 1, so the first inner step clears
        // rem[i], and the rest of the row would then be multiplied by zero.
        const uint8_t lead = rem[i];
        for (size_t k = 0; k < gen.size(); ++k)
            rem[i + k] ^= GfMul(gen[k], lead);
    }
    return std::vector<uint8_t>(rem.end() - r, rem.end());
}

TEST(QrEncoder, ErrorCorrectionIsTheExactRemainderForEveryGenerator) {
    static QrEncoder qr;
    // The fixed seed makes a failing case come back on the next run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int32_t r : {7, 10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30})
        for (int32_t shape = 0; shape < 3; ++shape) {
            // Random data; data whose partial remainders lead with zeros; fewer data than
            // check codewords (as at version 1, level H).
            std::vector<uint8_t> data(shape == 2 ? 9 : 120);
            for (auto& d : data)
                d = uint8_t(byte(rng));
            if (shape == 1) data[0] = data[1] = data[5] = 0;
            const uint8_t* ecc = qr.ComputeEcc(data.data(), int32_t(data.size()), r);
            EXPECT_EQ(std::vector<uint8_t>(ecc, ecc + r), ReferenceEcc(data, r))
                << "r " << r << " shape " << shape;
        }
}

// Blocks dealt out of the interleaved sequence again: every block's data in order and its
// remainder, for versions of one group, of two groups and with more check than data
// codewords.
TEST(QrEncoder, BlocksInterleaveDataThenErrorCorrection) {
    const struct {
        int32_t version, level;
        std::vector<int32_t> dataPerBlock;
        int32_t ecc;
    } kCases[] = {
        {1, 3, {9}, 17},
        {5, 2, {15, 15, 16, 16}, 18},
        {7, 3, {13, 13, 13, 13, 14}, 26},
        {16, 0, {98, 98, 98, 98, 98, 99}, 24},
    };
    static QrEncoder qr;
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " level " << c.level);
        // Three codewords are left for the overhead. Up to version 9 the mode, count and
        // terminator take 4 + 8 + 4 = 16 bits and one pad codeword follows; at version 16 the
        // count is 16 bits wide and they take all 24. Every block is thus filled nearly to the end
        // with text.
        const std::string text(size_t(QrEncoder::DataCodewords(c.version, c.level) - 3), 'q');
        ASSERT_EQ(qr.Encode(c.level, c.version, false, 0, text.data(), int32_t(text.size())), 1);
        const int32_t blocks = int32_t(c.dataPerBlock.size());
        int32_t data = 0;
        for (int32_t d : c.dataPerBlock)
            data += d;
        // The table row must agree with the encoder's own capacity first, or the positions worked
        // out below would mean nothing.
        ASSERT_EQ(data, QrEncoder::DataCodewords(c.version, c.level));
        ASSERT_EQ(QrEncoderProbe(qr).GetCodewordCount(), data + blocks * c.ecc);
        int32_t offset = 0;
        for (int32_t b = 0; b < blocks; ++b) {
            std::vector<uint8_t> block, check;
            // Codeword j of every block comes before codeword j + 1 of any. Once the short blocks
            // run out, only the long ones still contribute. At version 5, level 2, blocks 2 and 3
            // are long, so their sixteenth codewords (j = 15) lie at 15 * 4 + 0 = 60 and 61.
            for (int32_t j = 0; j < c.dataPerBlock[size_t(b)]; ++j) {
                // Positions of the short blocks' codewords, then the long blocks' last ones.
                const int32_t at =
                    j < c.dataPerBlock[0]
                        ? j * blocks + b
                        : c.dataPerBlock[0] * blocks +
                              (b - (blocks -
                                    int32_t(std::count(c.dataPerBlock.begin(), c.dataPerBlock.end(),
                                                       c.dataPerBlock.back()))));
                block.push_back(QrEncoderProbe(qr).GetCodewords()[at]);
            }
            // All blocks have equally many check codewords, so these interleave without a special
            // tail: at version 5, level 2, block 0 has its first at 62 and its second at 66.
            for (int32_t j = 0; j < c.ecc; ++j)
                check.push_back(QrEncoderProbe(qr).GetCodewords()[data + j * blocks + b]);
            const std::vector<uint8_t> source(QrEncoderProbe(qr).GetDataCodewords() + offset,
                                              QrEncoderProbe(qr).GetDataCodewords() + offset +
                                                  block.size());
            EXPECT_EQ(block, source) << "block " << b;
            EXPECT_EQ(check, ReferenceEcc(block, c.ecc)) << "block " << b;
            // The blocks lie one after another in the uninterleaved data, so the start moves on by
            // this block's own length, which differs between short and long ones.
            offset += int32_t(block.size());
        }
    }
}

// ---------------------------------------------------------------------------------------
// Format and version information.

TEST(QrEncoder, FormatAndVersionWordsAreTheStandards) {
    // Rows are levels 0 to 3 and columns the masks. The words include the fixed pattern 0x5412
    // that is combined with them by exclusive or: level 1 with mask 0 has only zero bits of its
    // own, so its word is that pattern itself.
    const uint32_t kFormat[4][8] = {
        {0x77C4, 0x72F3, 0x7DAA, 0x789D, 0x662F, 0x6318, 0x6C41, 0x6976},
        {0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0},
        {0x355F, 0x3068, 0x3F31, 0x3A06, 0x24B4, 0x2183, 0x2EDA, 0x2BED},
        {0x1689, 0x13BE, 0x1CE7, 0x19D0, 0x0762, 0x0255, 0x0D0C, 0x083B},
    };
    for (int32_t level = 0; level < 4; ++level)
        for (int32_t mask = 0; mask < 8; ++mask)
            EXPECT_EQ(QRFormatWord(level, mask), kFormat[level][mask]) << level << "/" << mask;
    // The version number stands above twelve check bits: 7 gives 0x7000 plus 0xC94, and 40, which
    // is 0x28, gives 0x28C69.
    const std::pair<int32_t, uint32_t> kVersion[] = {
        {7, 0x07C94}, {8, 0x085BC}, {20, 0x149A6}, {40, 0x28C69}};
    for (const auto& [version, word] : kVersion)
        EXPECT_EQ(QrEncoder::VersionWord(version), word) << version;
}

// The format word read from both copies, and the version word from both corners.
TEST(QrEncoder, FormatAndVersionInformationLieWhereTheStandardPutsThem) {
    static QrEncoder qr;
    // Version 6 is the last without version information and 7 the first with it; 21 checks that
    // the places move with the size.
    for (int32_t version : {6, 7, 21}) {
        ASSERT_EQ(qr.Encode(2, version, true, -1, "HELLO", 0), 1);
        const int32_t n = qr.GetSize();
        uint32_t first = 0, second = 0;
        // Bit k counts from the lowest. The first copy runs down column 8 and then left along row
        // 8, stepping over row 6 and column 6, where the timing patterns lie: bit 5 is at (8, 5),
        // bit 6 at (8, 7), bit 8 at (7, 8) and bit 9 at (5, 8). The second copy starts at the
        // right end of row 8 and finishes at the foot of column 8.
        for (int32_t k = 0; k < 15; ++k) {
            const int32_t x1 = k < 8 ? 8 : k == 8 ? 7 : 14 - k;
            const int32_t y1 = k < 6 ? k : k < 8 ? k + 1 : 8;
            first |= uint32_t(qr.Module(x1, y1)) << k;
            second |= uint32_t(k < 8 ? qr.Module(n - 1 - k, 8) : qr.Module(8, n - 15 + k)) << k;
        }
        EXPECT_EQ(first, QRFormatWord(2, QrEncoderProbe(qr).GetMask())) << version;
        EXPECT_EQ(second, first) << version;
        // This module is dark in every symbol and belongs to neither copy; the second copy's
        // column part begins just below it.
        EXPECT_EQ(qr.Module(8, n - 8), 1) << version;
        // Smaller symbols have ordinary modules in these places, so reading a version word there
        // would give noise.
        if (version < 7) continue;
        uint32_t below = 0, right = 0;
        // The 18 bits fill a block of six by three, lowest bit first: below, bit 0 is at (0, n -
        // 11) and bit 17 at (5, n - 9). The other corner holds the same block with x and y
        // exchanged.
        for (int32_t k = 0; k < 18; ++k) {
            below |= uint32_t(qr.Module(k / 3, n - 11 + k % 3)) << k;
            right |= uint32_t(qr.Module(n - 11 + k % 3, k / 3)) << k;
        }
        EXPECT_EQ(below, QrEncoder::VersionWord(version));
        EXPECT_EQ(right, QrEncoder::VersionWord(version));
    }
}

// ---------------------------------------------------------------------------------------
// Terminator, pad codewords, version search.

TEST(QrEncoder, TerminatorTakesUpToFourSpareBitsThenPadCodewordsFill) {
    const struct {
        std::string text;
        int32_t version, level, streamBits;
    } kCases[] = {
        {std::string(34, '7'), 1, 1, 128}, // full: no terminator
        {std::string(25, 'Q'), 1, 0, 151}, // 1 spare bit
        {std::string(38, 'Q'), 2, 1, 222}, // 2
        {std::string(16, 'Q'), 1, 2, 101}, // 3
        {std::string(17, 'q'), 1, 0, 148}, // 4, and no room for a pad codeword
        {"01234567", 1, 1, 41},            // 4, then pad from codeword 6 on
        {std::string(11, 'q'), 1, 1, 100}, // 4 up to a whole codeword, pad from 13
    };
    static QrEncoder qr;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const int32_t capacity = QrEncoder::DataCodewords(c.version, c.level);
        // The bare stream is taken before Encode runs, because Encode writes its own stream,
        // terminator and padding into the same buffer. Group 0 fits, since the table stays within
        // versions 1 and 2.
        ASSERT_TRUE(qr.EncodeSegments(0, Bytes(c.text), int32_t(c.text.size())));
        ASSERT_EQ(QrEncoderProbe(qr).GetBitCount(), c.streamBits);
        const std::string stream = BitString(qr, c.streamBits);
        ASSERT_EQ(qr.Encode(c.level, c.version, false, -1, c.text.data(), 0), 1);
        const int32_t spare = capacity * 8 - c.streamBits;
        const int32_t terminated = c.streamBits + (spare < 4 ? spare : 4);
        // The bit count takes in the terminator but neither the zeros up to the next whole byte
        // nor the pad codewords.
        EXPECT_EQ(QrEncoderProbe(qr).GetBitCount(), terminated);
        EXPECT_EQ(BitString(qr, capacity * 8).substr(0, size_t(terminated)),
                  stream + std::string(size_t(terminated - c.streamBits), '0'));
        const int32_t firstPad = (terminated + 7) / 8;
        EXPECT_EQ(BitString(qr, firstPad * 8).substr(size_t(terminated)),
                  std::string(size_t(firstPad * 8 - terminated), '0'));
        // The alternation starts at the first pad codeword, not at an even index: with firstPad =
        // 13, codeword 13 is 0xEC and 14 is 0x11. A full symbol has firstPad equal to the capacity
        // and skips the loop.
        for (int32_t i = firstPad; i < capacity; ++i)
            EXPECT_EQ(QrEncoderProbe(qr).GetDataCodewords()[i], (i - firstPad) % 2 ? 0x11 : 0xEC)
                << i;
    }
}

TEST(QrEncoder, VersionSearchAndAutomaticExtension) {
    const std::string t17(17, 'q'), t180(180, 'q'), t181(181, 'q'), t2953(2953, 'q'),
        t2954(2954, 'q');
    // Version 9 at level 1 has 182 data codewords, or 1456 bits: 180 bytes need 12 + 1440 = 1452,
    // while 181 need 1460. From version 10 on, the header takes 20 bits instead of 12, so a search
    // that crosses the group boundary has to measure the text again.
    const struct {
        const std::string* text;
        int32_t level, version;
        bool autoExtend;
        int32_t result, built;
    } kCases[] = {
        {&t17, 1, 0, false, 1, 2},    // the smallest: 1-M holds 14 bytes, 2-M 26
        {&t17, 1, 5, false, 1, 5},    // a larger version as requested
        {&t17, 1, 1, false, 0, 0},    // too small
        {&t17, 1, 1, true, 1, 2},     // grown
        {&t180, 1, 9, false, 1, 9},   // exactly full
        {&t181, 1, 9, false, 0, 0},   // one byte over
        {&t181, 1, 5, true, 1, 10},   // grown into the next group's count widths
        {&t181, 1, 0, false, 1, 10},  // found there
        {&t17, 1, 12, false, 1, 12},  // a group above the text's own
        {&t2953, 0, 0, false, 1, 40}, // the largest byte text
        {&t2954, 0, 0, false, 0, 0},  // fits no version
        {&t2954, 0, 40, true, 0, 0},
    };
    static QrEncoder qr;
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.text->size() << " bytes at " << c.version
                                          << (c.autoExtend ? " extended" : ""));
        EXPECT_EQ(qr.Encode(c.level, c.version, c.autoExtend, -1, c.text->data(),
                            int32_t(c.text->size())),
                  c.result);
        if (c.result) {
            EXPECT_EQ(QrEncoderProbe(qr).GetVersion(), c.built);
            EXPECT_EQ(qr.GetSize(), 4 * c.built + 17);
        }
    }
}

// Failures of every kind, each after a success: the symbol stays as it was; level and mask
// take the new arguments unless those were out of range.
TEST(QrEncoder, FailuresKeepTheLastSymbol) {
    const std::string overlong(3000, 'q');
    const struct {
        const char* what;
        int32_t level, version, mask;
        const char* text;
        int32_t length;
        bool storesArguments;
    } kCases[] = {
        {"empty", 2, 0, 3, "", 0, true},
        {"no version holds it", 3, 0, 5, overlong.c_str(), 3000, true},
        {"too long for its version", 2, 1, 6, overlong.c_str(), 100, true},
        {"level out of range", 4, 1, 0, "A", 1, false},
        {"negative level", -1, 1, 0, "A", 1, false},
        {"version out of range", 0, 41, 0, "A", 1, false},
        {"negative version", 0, -1, 0, "A", 1, false},
        {"mask out of range", 0, 1, 8, "A", 1, false},
        {"mask below -1", 0, 1, -2, "A", 1, false},
        {"no text", 0, 1, 0, nullptr, 1, false},
    };
    static QrEncoder qr;
    static uint8_t before[QrEncoder::kMaxSize][QrEncoder::kMaxSize];
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from this symbol, version 3 with 29 modules a side, level 1 and
        // mask 4, so that one failure cannot hide what another changed.
        ASSERT_EQ(qr.Encode(1, 3, false, 4, "abc", 0), 1);
        std::memcpy(before, QrEncoderProbe(qr).GetModules(), sizeof before);
        EXPECT_EQ(qr.Encode(c.level, c.version, false, c.mask, c.text, c.length), 0);
        EXPECT_EQ(qr.GetSize(), 29);
        EXPECT_EQ(QrEncoderProbe(qr).GetVersion(), 3);
        EXPECT_EQ(std::memcmp(before, QrEncoderProbe(qr).GetModules(), sizeof before), 0);
        // After a failure that stored its arguments, level and mask no longer describe the symbol
        // that was kept. The case too long for its version leaves level 2 and mask 6 beside
        // modules built with level 1 and mask 4.
        EXPECT_EQ(QrEncoderProbe(qr).GetLevel(), c.storesArguments ? c.level : 1);
        EXPECT_EQ(QrEncoderProbe(qr).GetMask(), c.storesArguments ? c.mask : 4);
    }
}

// ---------------------------------------------------------------------------------------
// Masks and penalty.

// A finished symbol with its format modules light again, as they are while masks are
// scored.
int32_t ScoreWithoutFormat(const QrEncoder& qr) {
    static uint8_t m[QrEncoder::kMaxSize][QrEncoder::kMaxSize];
    // The format modules are cleared in a copy, so the encoder's symbol stays intact.
    std::memcpy(m, QrEncoderProbe(qr).GetModules(), sizeof m);
    const int32_t n = qr.GetSize();
    // Index 6 is left out because those two modules belong to the timing patterns, which are
    // already in place while masks are scored.
    for (int32_t i = 0; i < 9; ++i)
        if (i != 6) m[8][i] = m[i][8] = 0;
    // At i = 7 this also clears the fixed dark module at (8, n - 8), so it too counts as light in
    // the scores.
    for (int32_t i = 0; i < 8; ++i)
        m[n - 1 - i][8] = m[8][n - 1 - i] = 0;
    return QRMaskPenalty(m, n);
}

TEST(QrEncoder, AutomaticMaskIsTheFirstOfLowestPenaltyScoredBeforeTheFormat) {
    static QrEncoder qr;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> letter('a', 'z'), length(1, 40);
    int32_t ties = 0;
    for (int32_t trial = 0; trial < 400; ++trial) {
        std::string text(size_t(length(rng)), ' ');
        for (char& ch : text)
            ch = char(letter(rng));
        // Four levels and three versions have no common factor, so every twelve trials go through
        // all their pairs. Texts too long for the version asked for are let through by the
        // automatic extension.
        const int32_t level = trial % 4, version = 1 + trial % 3;
        ASSERT_EQ(qr.Encode(level, version, true, -1, text.data(), 0), 1);
        int32_t scores[8];
        // The scores are copied out before the forced masks below run through the same encoder.
        std::memcpy(scores, QrEncoderProbe(qr).GetMaskScores(), sizeof scores);
        const int32_t chosen = QrEncoderProbe(qr).GetMask();
        // The strict comparison keeps the lowest mask number on a tie, which is the rule the
        // encoder is held to.
        int32_t best = 0;
        for (int32_t m = 1; m < 8; ++m)
            if (scores[m] < scores[best]) best = m;
        EXPECT_EQ(chosen, best) << text;
        // No mask before best can share its score, so only later ones are searched for ties.
        for (int32_t m = best + 1; m < 8; ++m)
            ties += scores[m] == scores[best] ? 1 : 0;
        // Each candidate's score is that of the symbol forced to its mask, format light.
        for (int32_t m = 0; m < 8 && trial < 40; ++m) {
            ASSERT_EQ(qr.Encode(level, version, true, m, text.data(), 0), 1);
            EXPECT_EQ(QrEncoderProbe(qr).GetMask(), m);
            EXPECT_EQ(ScoreWithoutFormat(qr), scores[m]) << text << " mask " << m;
        }
    }
    // Without at least one tie, an encoder that took the last of equal masks would pass as well.
    EXPECT_GT(ties, 0) << "no tie for the lowest score among the texts";
}

// A square matrix from rows of '#' (dark) and '.' (light), in the module bytes that count
// as dark and light while a symbol is built.
void Fill(uint8_t (*m)[QrEncoder::kMaxSize], const std::vector<std::string>& rows, bool swap) {
    // Each dark byte has a bit of 0x11 set and no light one has. Cycling through the three by
    // position gives neighbours of one colour different bytes, so a penalty that compared raw
    // bytes instead of colours would miss the runs and squares.
    static constexpr uint8_t kDark[3] = {0x01, 0x10, 0x33}, kLight[3] = {0x00, 0x02, 0x20};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows.size(); ++x) {
            const uint8_t v = rows[y][x] == '#' ? kDark[(x + y) % 3] : kLight[(x + y) % 3];
            (swap ? m[y][x] : m[x][y]) = v;
        }
}

// Rows of a 10 x 10 checkerboard (dark where x + y is even) with some rows replaced.
std::vector<std::string> Checker(std::vector<std::pair<int32_t, std::string>> rows) {
    std::vector<std::string> out(10);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            out[size_t(y)] += (x + y) % 2 == 0 ? '#' : '.';
    // A replacement row must be ten characters wide and its index from 0 to 9, as neither is
    // checked here.
    for (const auto& [y, row] : rows)
        out[size_t(y)] = row;
    return out;
}

TEST(QrEncoder, PenaltyRulesOnHandMadeMatrices) {
    // Dark where x = y mod 3 (one third dark), or its inverse: no runs, squares or finders.
    std::vector<std::string> third(9), twoThirds(9);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            third[size_t(y)] += x % 3 == y % 3 ? '#' : '.';
            twoThirds[size_t(y)] += x % 3 == y % 3 ? '.' : '#';
        }
    // A run of five scores 3 and each further module 1, so seven give 5. Each 2 x 2 square of one
    // colour scores 3. Balance adds 10 for every full 5 percent away from half dark: one third
    // dark is 16.7 percent off and gives 30, one colour throughout gives 100. A replaced
    // checkerboard row shifts the share by too little to count.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int32_t score;
    } kCases[] = {
        {"checkerboard", Checker({}), 0},
        {"runs of 4 and 6", Checker({{0, "####......"}}), 4},
        {"two runs of 5", Checker({{0, "#####....."}}), 6},
        {"run of 7", Checker({{0, "#######.#."}}), 5},
        {"a light square", Checker({{4, "#.#...#.#."}, {5, ".#.#...#.#"}}), 3},
        {"two light squares",
         Checker({{0, "..#.#.#.#."}, {1, "...#.#.#.#"}, {4, "#.#...#.#."}, {5, ".#.#...#.#"}}), 6},
        // Overlapping squares count one by one; all light is as far from balance as can be.
        {"all light 3 x 3", {"...", "...", "..."}, 4 * 3 + 100},
        {"all light 4 x 4", {"....", "....", "....", "...."}, 9 * 3 + 100},
        // Ten runs of 5, sixteen squares.
        {"all dark 5 x 5", {"#####", "#####", "#####", "#####", "#####"}, 10 * 3 + 16 * 3 + 100},
        {"finder-like between light", Checker({{0, ".#.###.#.."}}), 40},
        {"finder-like at the edge", Checker({{0, "#.###.#.#."}}), 40},
        {"finder-like with dark after", Checker({{0, ".#.###.##."}}), 0},
        {"one third dark", third, 30},
        {"two thirds dark", twoThirds, 30},
    };
    static uint8_t m[QrEncoder::kMaxSize][QrEncoder::kMaxSize];
    // Each matrix is scored upright and transposed, and must give the same number, which shows
    // that rows and columns are treated alike. The matrices vary in size and share one array, so
    // the penalty must not look beyond the size it is given.
    for (const auto& c : kCases)
        for (bool transposed : {false, true}) {
            Fill(m, c.rows, transposed);
            EXPECT_EQ(QRMaskPenalty(m, int32_t(c.rows.size())), c.score)
                << c.what << (transposed ? " (columns)" : "");
        }
}

} // namespace

// Symbols of every version, level and mask read back by zbar: seeded random texts that fill
// each symbol to its capacity in byte, alphanumeric and numeric mode come back byte for
// byte; Kanji and 8-bit texts too; and byte texts give the same matrix as a second,
// independent encoder.
#include "Game/Screen/QRDraw.h"
#include "tests/Game/Screen/QrEncoderProbe.h"
#include "tests/Game/Screen/QrReader.h"

#include <gtest/gtest.h>
#include <qrencode.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

enum TextKind { kBytes, kAlnum, kDigits };

// Characters of one segment mode's text at the character-count widths of the standard for
// the version.
int32_t Capacity(TextKind kind, int32_t version, int32_t level) {
    const int32_t group = version < 10 ? 0 : version < 27 ? 1 : 2;
    static constexpr int32_t kCountBits[3][3] = {{8, 9, 10}, {16, 11, 12}, {16, 13, 14}};
    const int32_t bits = QrEncoder::DataCodewords(version, level) * 8 - 4 - kCountBits[group][kind];
    switch (kind) {
    case kBytes:
        return bits / 8;
    case kAlnum:
        return bits / 11 * 2 + (bits % 11 >= 6 ? 1 : 0);
    default:
        return bits / 10 * 3 + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
    }
}

std::string RandomText(std::mt19937& rng, TextKind kind, int32_t length) {
    static const char* const kSets[3] = {
        "abcdefghijklmnopqrstuvwxyz",
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", "0123456789"};
    const std::string set = kSets[kind];
    std::uniform_int_distribution<size_t> pick(0, set.size() - 1);
    std::string s(size_t(length), ' ');
    for (char& c : s)
        c = set[pick(rng)];
    return s;
}

class QrRoundTrip : public ::testing::TestWithParam<int32_t> {};

// Each version in turn: every level with every forced mask and the automatic choice, the
// three kinds of text taking turns over the masks so that each level sees each kind three
// times.
TEST_P(QrRoundTrip, EveryLevelAndMaskReadsBackAtCapacity) {
    const int32_t version = GetParam();
    static QrEncoder qr;
    for (int32_t level = 0; level < 4; ++level)
        for (int32_t mask = -1; mask < 8; ++mask) {
            const auto kind = TextKind((mask + 1 + level) % 3);
            std::mt19937 rng(uint32_t(version * 100 + level * 10 + mask + 1));
            const std::string text = RandomText(rng, kind, Capacity(kind, version, level));
            SCOPED_TRACE(::testing::Message() << "version " << version << " level " << level
                                              << " mask " << mask << " kind " << kind);
            ASSERT_EQ(qr.Encode(level, version, false, mask, text.data(), int32_t(text.size())), 1);
            EXPECT_EQ(QrEncoderProbe(qr).GetVersion(), version);
            EXPECT_EQ(qr.GetSize(), 4 * version + 17);
            if (mask >= 0) {
                EXPECT_EQ(QrEncoderProbe(qr).GetMask(), mask);
            }
            const std::vector<std::string> read = qrtest::ReadSymbol(qr);
            ASSERT_EQ(read.size(), 1u);
            EXPECT_EQ(read[0], text);
        }
}

INSTANTIATE_TEST_SUITE_P(Versions, QrRoundTrip, ::testing::Range(1, 41));

// The longest start of text ending at one of unitEnds that still fits the version and
// level; the encoder holds its symbol.
std::string Fill(QrEncoder& qr, int32_t version, int32_t level, const std::string& text,
                 const std::vector<size_t>& unitEnds) {
    size_t lo = 0, hi = unitEnds.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (qr.Encode(level, version, false, -1, text.data(), int32_t(unitEnds[mid - 1])) == 1)
            lo = mid;
        else
            hi = mid - 1;
    }
    const std::string fitted = lo ? text.substr(0, unitEnds[lo - 1]) : std::string();
    EXPECT_EQ(qr.Encode(level, version, false, -1, fitted.data(), int32_t(fitted.size())), 1);
    return fitted;
}

// Level-1 kanji of Shift JIS (lead bytes 0x89 to 0x97 hold no gaps), now and then between
// lower-case bytes, so that Kanji and byte segments take turns; filled up to each symbol's
// capacity.
TEST(QrRoundTripText, KanjiReadsBackAsItsUtf8) {
    static QrEncoder qr;
    const struct {
        int32_t version, level;
    } kCases[] = {{1, 0}, {5, 1}, {9, 3}, {10, 0}, {26, 2}, {27, 1}, {40, 0}};
    for (const auto& c : kCases) {
        std::mt19937 rng(uint32_t(c.version));
        std::uniform_int_distribution<int> lead(0x89, 0x97), trail(0x40, 0xFC), gap(0, 3);
        std::string text;
        std::vector<size_t> ends;
        while (text.size() < 4000) {
            const int t = trail(rng);
            text += char(lead(rng));
            text += char(t == 0x7F ? 0x80 : t);
            if (gap(rng) == 0) text += "xyz";
            ends.push_back(text.size());
        }
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " level " << c.level);
        const std::string fitted = Fill(qr, c.version, c.level, text, ends);
        ASSERT_GT(fitted.size(), 10u);
        const std::string utf8 = qrtest::Cp932ToUtf8(fitted);
        ASSERT_FALSE(utf8.empty());
        const std::vector<std::string> read = qrtest::ReadSymbol(qr);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], utf8);
    }
}

// Any byte value, NUL included, through whatever segment modes the bytes happen to form.
TEST(QrRoundTripText, EightBitBytesReadBackInBinaryMode) {
    static QrEncoder qr;
    const struct {
        int32_t version, level;
    } kCases[] = {{2, 0}, {7, 1}, {14, 2}, {25, 3}, {33, 1}, {40, 0}};
    for (const auto& c : kCases) {
        std::mt19937 rng(uint32_t(c.version));
        std::uniform_int_distribution<int> byte(0, 255);
        std::string text(3000, '\0');
        std::vector<size_t> ends;
        for (char& ch : text) {
            ch = char(byte(rng));
            ends.push_back(ends.size() + 1);
        }
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " level " << c.level);
        const std::string fitted = Fill(qr, c.version, c.level, text, ends);
        ASSERT_GT(fitted.size(), 10u);
        const std::vector<std::string> read = qrtest::ReadSymbol(qr, 4, true);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], fitted);
    }
}

// A second encoder builds byte-mode symbols of its own; for lower-case texts (one byte
// segment here too) exactly one of the eight forced masks gives its matrix module for
// module, the one it chose itself.
TEST(QrRoundTripText, ByteTextsMatchASecondEncoder) {
    static QrEncoder qr;
    const struct {
        int32_t version, level;
    } kCases[] = {{1, 0}, {2, 1}, {6, 3}, {7, 2}, {10, 1}, {22, 0}, {27, 3}, {40, 1}};
    for (const auto& c : kCases) {
        std::mt19937 rng(uint32_t(c.version * 4 + c.level));
        const std::string text = RandomText(rng, kBytes, Capacity(kBytes, c.version, c.level) - 3);
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " level " << c.level);
        QRcode* other =
            QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                              c.version, QRecLevel(c.level));
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(other->version, c.version);
        int32_t matches = 0;
        for (int32_t mask = 0; mask < 8; ++mask) {
            ASSERT_EQ(qr.Encode(c.level, c.version, false, mask, text.data(), int32_t(text.size())),
                      1);
            ASSERT_EQ(qr.GetSize(), other->width);
            bool same = true;
            for (int32_t y = 0; y < other->width && same; ++y)
                for (int32_t x = 0; x < other->width && same; ++x)
                    same = qr.Module(x, y) == (other->data[y * other->width + x] & 1);
            matches += same ? 1 : 0;
        }
        QRcode_free(other);
        EXPECT_EQ(matches, 1);
    }
}

} // namespace

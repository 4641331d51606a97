/*
 * Checks that a password's fields survive the way through text: one object is filled and encoded,
 * its text is handed to a second object, and that one's decoded fields are compared with the
 * first's. Encoding starts from a random position, so equal fields can give different texts, and
 * comparisons are made on fields rather than on fixed strings. The other tests cover clamping,
 * refused texts, access by field index and the character tables.
 */
#include "Game/Core/IRPassword.h"

#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/IRPasswordProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Fills the fields with repeatable values within their ranges, so a round trip must return them
// unclamped.
void Fill(IRPassword& p, uint32_t seed, uint32_t players) {
    // The shifts below would stay at 0 forever from a zero state. The added 1 makes seed 0 start
    // from 1.
    uint32_t x = seed * 2654435761u + 1;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    p.SetField1(next() % 3);
    p.SetPlayers(players);
    p.SetValue32(next());
    p.SetValue18(next() & 0x3FFFF);
    p.SetValue4(next() & 15);
    p.SetPlayer(0, next() % 10, next() % 2, next() % 2);
    p.SetPlayer(1, next() % 10, next() % 2, next() % 2);
}

} // namespace

TEST(IRPasswordCodec, RoundTripsBothForms) {
    // Fixes the generator behind the random start, so a failing seed can be repeated.
    Srand(7);
    for (uint32_t seed = 0; seed < 200; ++seed) {
        for (uint32_t players : {1u, 2u}) {
            IRPassword in;
            Fill(in, seed, players);
            in.Encode();
            const std::string text = IRPasswordProbe(in).Text();
            ASSERT_EQ(text.size(), players == 1 ? 16u : 17u);
            for (char c : text)
                ASSERT_NE(std::strchr(IRPassword::DigitSet(), c), nullptr);

            IRPassword out;
            out.SetText(text.c_str());
            ASSERT_TRUE(out.Decode()) << text;
            // The one-player text carries fields 0 to 13 only. Fields 14 to 16 belong to the
            // second player and read 0 after decoding, although Fill set them.
            const int32_t last = players == 1 ? 13 : 16;
            for (int32_t f = 0; f <= IRPassword::kFields - 1; ++f)
                EXPECT_EQ(out.GetField(f), f <= last ? in.GetField(f) : 0u) << f;
            EXPECT_EQ(out.GetVersion(), 4u);
            EXPECT_EQ(out.GetPlayers(), players);
        }
    }
}

// Too large a value becomes the radix minus one, not a remainder: 7 in radix 3 gives 2, where a
// remainder would give 1, and 12 in radix 10 gives 9 rather than 2.
TEST(IRPasswordCodec, FieldsAreClampedToTheirRadix) {
    IRPassword in;
    in.SetPlayers(2);
    in.SetField1(7);           // radix 3
    in.SetValue4(40);          // radix 16
    in.SetPlayer(0, 12, 5, 1); // radices 10, 2, 2
    in.Encode();
    IRPassword out;
    out.SetText(IRPasswordProbe(in).Text());
    ASSERT_TRUE(out.Decode());
    EXPECT_EQ(out.GetField1(), 2u);
    EXPECT_EQ(out.GetValue4(), 15u);
    EXPECT_EQ(out.GetPlayerA(0), 9u);
    EXPECT_EQ(out.GetPlayerB(0), 1u);
    EXPECT_EQ(out.GetPlayerC(0), 1u);
}

TEST(IRPasswordCodec, EveryStartGivesItsOwnTextAndTheSameFields) {
    IRPassword in;
    Fill(in, 99, 1);
    std::set<std::string> texts;
    // The limit of 2000 only stops an endless loop if some start never comes up. With 32 equally
    // likely starts, all appear long before it.
    for (int32_t i = 0; i < 2000 && texts.size() < 32; ++i) {
        in.Encode();
        texts.insert(IRPasswordProbe(in).Text());
    }
    EXPECT_EQ(texts.size(), 32u);
    for (const std::string& t : texts) {
        IRPassword out;
        out.SetText(t.c_str());
        ASSERT_TRUE(out.Decode());
        EXPECT_EQ(out.GetValue32(), in.GetValue32());
        EXPECT_EQ(out.GetValue18(), in.GetValue18());
    }
}

TEST(IRPasswordCodec, RejectsWrongLengthsAndAlteredTexts) {
    // The longer samples have 15 and 18 characters, just outside the two valid lengths 16 and 17.
    for (const char* t : {"", "ABC", "BV8TN1IZJ9UEXF5", "BV8TN1IZJ9UEXF5PWK"}) {
        IRPassword p;
        p.SetText(t);
        EXPECT_FALSE(p.Decode()) << t;
    }
    // Changing one character changes the value or the check byte; nearly all such texts
    // must fail the check.
    int32_t accepted = 0, tried = 0;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        IRPassword in;
        Fill(in, seed, seed % 2 + 1);
        in.Encode();
        const std::string text = IRPasswordProbe(in).Text();
        for (size_t i = 0; i < text.size(); ++i) {
            std::string t = text;
            const char* digits = IRPassword::DigitSet();
            // Takes the next digit of the set, wrapping from the last to the first, so the text
            // always changes yet stays made of valid digits.
            t[i] = digits[(std::strchr(digits, t[i]) - digits + 1) % 36];
            IRPassword out;
            out.SetText(t.c_str());
            accepted += out.Decode();
            ++tried;
        }
    }
    // Fewer than one in twenty may pass. Ten texts of 16 and ten of 17 characters give 330 tries,
    // so at most 16 may be accepted.
    EXPECT_LT(accepted * 20, tried) << accepted << " of " << tried;
}

// Only a count of exactly 1 selects the short form; 0 gives the long one, like 2.
TEST(IRPasswordCodec, PlayerCountSelectsTheForm) {
    const std::pair<uint32_t, size_t> rows[] = {{1, 16}, {0, 17}, {2, 17}};
    for (const auto& [players, length] : rows) {
        IRPassword p;
        p.SetPlayers(players);
        p.Encode();
        EXPECT_EQ(std::strlen(IRPasswordProbe(p).Text()), length) << players;
    }
}

TEST(IRPasswordCodec, FieldAccessByIndex) {
    IRPassword p;
    p.SetValue32(0x11223344);
    p.SetValue18(0x2ABCD);
    // Fields 3 to 6 hold the 32-bit value with its lowest byte first, and fields 7 to 9 the 18-bit
    // value: 0x2ABCD splits into CD, AB and 2.
    EXPECT_EQ(p.GetField(3), 0x44u);
    EXPECT_EQ(p.GetField(6), 0x11u);
    EXPECT_EQ(p.GetField(7), 0xCDu);
    EXPECT_EQ(p.GetField(8), 0xABu);
    EXPECT_EQ(p.GetField(9), 2u);
    p.SetField(5, 0xEE);
    p.SetField(9, 1);
    EXPECT_EQ(p.GetValue32(), 0x11EE3344u);
    EXPECT_EQ(p.GetValue18(), 0x1ABCDu);
    // Index 17 lies past the last field, so the write is dropped and the read gives 0.
    p.SetField(17, 5);
    EXPECT_EQ(p.GetField(17), 0u);
    EXPECT_EQ(p.GetField(-1), 0u);
    p.SetPlayer(2, 1, 1, 1); // other sides are ignored
    EXPECT_EQ(p.GetPlayerA(1), 0u);
}

// The second argument is how many characters of the table count. Space is 0, letters start at 1,
// digits at 27 and '?' is the last at 44. A character not found gives 0, and an index out of range
// gives a space.
TEST(IRPasswordCodec, NameCharacters) {
    EXPECT_EQ(IRPassword::CharToIndex(' ', 45), 0);
    EXPECT_EQ(IRPassword::CharToIndex('A', 45), 1);
    EXPECT_EQ(IRPassword::CharToIndex('0', 45), 27);
    EXPECT_EQ(IRPassword::CharToIndex('?', 45), 44);
    EXPECT_EQ(IRPassword::CharToIndex('?', 40), 0) << "only the first n characters";
    EXPECT_EQ(IRPassword::CharToIndex('a', 45), 0);
    EXPECT_EQ(IRPassword::IndexToChar(26, 45), 'Z');
    EXPECT_EQ(IRPassword::IndexToChar(45, 45), ' ');
    EXPECT_EQ(IRPassword::IndexToChar(-1, 45), ' ');
    EXPECT_EQ(IRPassword::IndexToChar(40, 100), '&');
}

// Digits must be distinct, since a repeated one would make two values look the same in a text.
TEST(IRPasswordCodec, DigitSetIsThirtySixDistinctCharacters) {
    const std::string set = IRPassword::DigitSet();
    ASSERT_EQ(set.size(), 36u);
    EXPECT_EQ(std::set<char>(set.begin(), set.end()).size(), 36u);
    for (char c : set)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << c;
}

TEST(IRPasswordCodec, CapacityDump) {
    testing::internal::CaptureStdout();
    IRPassword::DumpCapacity();
    // The lines stand for 7.5 and 300 times 2 to the 64th. Their ratio 40 is 10 x 2 x 2, the
    // radices of the second player's three fields.
    const std::string out = testing::internal::GetCapturedStdout();
    // The products of the radices of fields 0..13 and 0..16, most significant word first.
    EXPECT_EQ(out, "00000000 00000000 00000007 80000000 00000000 \n"
                   "00000000 00000000 0000012c 00000000 00000000 \n");
}

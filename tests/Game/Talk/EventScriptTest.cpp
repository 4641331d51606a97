// The ".mes" stream as the talk player reads it, and the choice of a script's name.
#include "Game/Core/EventScript.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A string is a length word and then its bytes, with no padding and no terminator, so an odd
// length leaves the next word at an odd offset.
TEST(TalkScriptCursor, WordsKeepOnlyTheirLowByteAndStringsNeedNoAlignment) {
    // 0x0101 (SC_TEXT), a 3-byte string, then 0x0105 read at the odd offset 7, a zero-length
    // string followed at once by the next word, and 0x0001.
    const std::vector<uint8_t> bytes = {0x01, 0x01, 0x03, 0x00, 'a',  'b', 'c',
                                        0x05, 0x01, 0x00, 0x00, 0x01, 0x00};
    TalkScriptCursor c(bytes.data(), bytes.size());
    uint8_t w = 0;
    std::string s;
    ASSERT_TRUE(c.ReadWord(&w));
    EXPECT_EQ(w, SC_TEXT);
    ASSERT_TRUE(c.ReadString(&s));
    EXPECT_EQ(s, "abc");
    // Two bytes of opcode, two of length and three of text: 2 + 2 + 3 = 7.
    EXPECT_EQ(c.Offset(), 7u);
    ASSERT_TRUE(c.ReadWord(&w));
    EXPECT_EQ(w, 5);
    ASSERT_TRUE(c.ReadString(&s));
    EXPECT_EQ(s, "");
    ASSERT_TRUE(c.ReadWord(&w));
    EXPECT_EQ(w, SC_TEXT);
    EXPECT_EQ(c.Offset(), bytes.size());
    // At the end a read reports failure, which is how a loop over a script without SC_END stops.
    EXPECT_FALSE(c.ReadWord(&w));
}

// In each case the opcode word is whole and what follows it is cut short, so ReadWord succeeds and
// ReadOperands has to fail.
TEST(TalkScriptCursor, NothingIsReadAcrossTheEndOfTheImage) {
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t opcode; // read with its operands after the opcode word
    };
    const Case cases[] = {
        {{0x01, 0x00, 0x05, 0x00, 'a', 'b'}, SC_TEXT}, // string longer than the rest
        {{0x06, 0x00, 0xFF, 0x00}, SC_NARATION},       // 255 bytes promised, none there
        {{0x02, 0x00, 0x01, 0x00}, SC_FACEOPEN},       // second word missing
        {{0x16, 0x00, 0x01}, SC_WINSIZE},              // half a word
        {{0x15, 0x00}, SC_WAIT},                       // no operand at all
    };
    for (const Case& k : cases) {
        TalkScriptCursor c(k.bytes.data(), k.bytes.size());
        uint8_t op = 0, w[2] = {};
        std::string s;
        ASSERT_TRUE(c.ReadWord(&op));
        EXPECT_EQ(op, k.opcode);
        EXPECT_FALSE(c.ReadOperands(op, w, &s)) << TalkOpcodeName(op);
        // A failed read moves the cursor to the end, so the leftover bytes cannot be taken for
        // opcodes. In the first case that is offset 6, though the string promised five bytes and
        // two were there.
        EXPECT_EQ(c.Offset(), k.bytes.size()) << "exhausted";
        EXPECT_FALSE(c.ReadWord(&op));
    }
    // A null image counts as empty whatever size is given, so the 10 must not lead to a read.
    TalkScriptCursor none(nullptr, 10);
    uint8_t op = 0;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(none.ReadWord(&op));
}

TEST(TalkScriptFormat, OpcodeNamesAndOperands) {
    EXPECT_STREQ(TalkOpcodeName(SC_END), "SC_END");
    EXPECT_STREQ(TalkOpcodeName(SC_NARATION), "SC_NARATION");
    EXPECT_STREQ(TalkOpcodeName(SC_WINOPEN_CENTOR), "SC_WINOPEN_CENTOR");
    EXPECT_STREQ(TalkOpcodeName(SC_BG_FADEOUT), "SC_BG_FADEOUT");
    // Numbers outside the table give null, so a caller has to check before using the name as text.
    EXPECT_EQ(TalkOpcodeName(30), nullptr);
    EXPECT_EQ(TalkOpcodeName(-1), nullptr);
    int32_t words = 0, strings = 0;
    // The totals cover the opcodes that are not checked by name: the four below account for 2 + 2
    // + 1 + 1 = 6 words, so an operand added to any other opcode changes the sum.
    for (int32_t op = 0; op < kTalkOpcodeCount; ++op) {
        words += TalkOperandWords(op);
        strings += TalkHasString(op) ? 1 : 0;
    }
    EXPECT_EQ(TalkOperandWords(SC_FACEOPEN), 2);
    EXPECT_EQ(TalkOperandWords(SC_WINSIZE), 2);
    EXPECT_EQ(TalkOperandWords(SC_WAIT), 1);
    EXPECT_EQ(TalkOperandWords(SC_SETTALKCHR), 1);
    EXPECT_EQ(words, 6);
    EXPECT_EQ(strings, 2);
}

// Ten single characters and 45 pairs make 55 rows. The first part pins the order of the rows, the
// second the lookup by mask.
TEST(TalkScriptNames, TheTableHoldsEveryCastOfOneOrTwoInItsOrder) {
    const char* const order[kTalkScriptRows] = {
        "s_vaxx", "s_texx", "s_zaxx", "s_goxx", "s_plxx", "s_wexx", "s_doxx", "s_trxx",
        "s_osxx", "s_loxx", "s_vate", "s_vaza", "s_vago", "s_vapl", "s_vawe", "s_vado",
        "s_vatr", "s_vaos", "s_valo", "s_teza", "s_tego", "s_tepl", "s_tewe", "s_tedo",
        "s_tetr", "s_teos", "s_telo", "s_zago", "s_zapl", "s_zawe", "s_zado", "s_zatr",
        "s_zaos", "s_zalo", "s_gopl", "s_gowe", "s_godo", "s_gotr", "s_goos", "s_golo",
        "s_plwe", "s_pldo", "s_pltr", "s_plos", "s_pllo", "s_wedo", "s_wetr", "s_weos",
        "s_welo", "s_trdo", "s_doos", "s_dolo", "s_tros", "s_trlo", "s_oslo"};
    const TalkScriptRow* rows = TalkScriptTable();
    for (int32_t i = 0; i < kTalkScriptRows; ++i)
        EXPECT_STREQ(rows[i].name, order[i]) << i;
    // One row past the last is an end mark with every bit set, so the table holds kTalkScriptRows
    // + 1 entries.
    EXPECT_EQ(rows[kTalkScriptRows].mask, ~0u);
    // Every mask of one or two characters finds the row named by the rule.
    for (int32_t a = 0; a < kTalkCharacters; ++a)
        for (int32_t b = a; b < kTalkCharacters; ++b) {
            // With a equal to b both shifts give the same bit, so the mask stands for a single
            // character and the name ends in "xx".
            const int32_t row = FindTalkScriptRow(1u << a | 1u << b);
            ASSERT_GE(row, 0);
            std::string want =
                std::string("s_") + TalkCharacterCode(a) + (a == b ? "xx" : TalkCharacterCode(b));
            // The one pair whose codes stand in the reverse order: characters 6 and 7 give "trdo",
            // where the rule would give "dotr".
            if (a == 6 && b == 7) want = "s_trdo";
            EXPECT_EQ(rows[row].name, want);
        }
    EXPECT_EQ(FindTalkScriptRow(0), -1);
    // 7 has three bits set, and a cast has at most two characters, so no row matches.
    EXPECT_EQ(FindTalkScriptRow(7), -1);
}

// An opening takes the stage code as its suffix, while a boss closing at stage code 11 gives 13.
// The ending and the prestart have fixed suffixes.
TEST(TalkScriptNames, SuffixesByKind) {
    EXPECT_EQ(TalkScriptName("s_vaxx", kTalkOpening, 11), "s_vaxx11");
    EXPECT_EQ(TalkScriptName("s_vaxx", kTalkBossOpening, 12), "s_vaxx12");
    EXPECT_EQ(TalkScriptName("s_vaxx", kTalkBossClosing, 11), "s_vaxx13");
    EXPECT_EQ(TalkScriptName("s_vaxx", kTalkOpening, 21), "s_vaxx21");
    EXPECT_EQ(TalkScriptName("s_vate", kTalkEnding, 11), "s_vateed");
    EXPECT_EQ(TalkScriptName("s_osxx", kTalkPrestart, 11), "s_osxx01");
    EXPECT_EQ(TalkScriptName("s_osxx", kTalkHowToPlay, 11), "s_htp01");
    // The how-to-play name ignores both the row name and the stage code, so a null row name is
    // allowed for this kind.
    EXPECT_EQ(TalkScriptName(nullptr, kTalkHowToPlay, 0), "s_htp01");
    EXPECT_EQ(TalkScriptName("s_osxx", kTalkHowToPlay + 1, 11), "") << "no such kind";
}

// Unordered pairs of ten characters, each with itself included, number 10 + 9 + ... + 1 = 55.
TEST(TalkScriptNames, PairIndexFillsZeroToFiftyFour) {
    std::set<int32_t> seen;
    for (int32_t a = 0; a < 10; ++a)
        for (int32_t b = a; b < 10; ++b) {
            const int32_t i = TalkPairIndex(a, b);
            EXPECT_EQ(TalkPairIndex(b, a), i);
            EXPECT_TRUE(seen.insert(i).second) << a << "," << b;
        }
    // 55 different values with 0 as the smallest and 54 as the largest leave no gap, so the index
    // can address a table of exactly that size.
    EXPECT_EQ(seen.size(), 55u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 54);
    // An index outside 0 to 9 is replaced by the other one, so 10 with 3 counts as 3 alone, on
    // either side.
    EXPECT_EQ(TalkPairIndex(10, 3), TalkPairIndex(3, 3));
    EXPECT_EQ(TalkPairIndex(3, 10), TalkPairIndex(3, 3));
    // The pairs that begin with 0 take the indices 0 to 9, so the next group starts at 10.
    EXPECT_EQ(TalkPairIndex(1, 1), 10);
    EXPECT_EQ(TalkPairIndex(9, 9), 54);
}

} // namespace

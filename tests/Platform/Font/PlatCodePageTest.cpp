// Character codes of the Shift-JIS and Western code pages turned into Unicode.
#include "Platform/Font/PlatCodePage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;

// Checks the code page conversions against fixed byte values: single character codes to Unicode,
// whole strings to and from UTF-8, and the two UTF-8 helpers that judge and encode bytes. The
// string conversions report failure through their return value and leave the output empty, so each
// string test reuses one output string to show that old or partial text does not survive a
// refusal.
TEST(PlatCodePage, CharacterCodesOfBothCodePages) {
    struct Case {
        uint32_t codePage, code, expected;
    };
    const Case cases[] = {
        {CP_SHIFT_JIS, 0x41, 'A'},
        {CP_SHIFT_JIS, 0x82A0, 0x3042},       // hiragana a
        {CP_SHIFT_JIS, 0x8140, 0x3000},       // full-width space
        {CP_SHIFT_JIS, 0x8260, 0xFF21},       // full-width A
        {CP_SHIFT_JIS, 0x93FA, 0x65E5},       // a kanji
        {CP_SHIFT_JIS, 0xB1, 0xFF71},         // half-width katakana
        {CP_SHIFT_JIS, 0x81, kNoCodePoint},   // a lead byte alone
        {CP_SHIFT_JIS, 0x8100, kNoCodePoint}, // a lead byte with a terminator
        {CP_SHIFT_JIS, 0x10000, kNoCodePoint},
        {CP_WESTERN, 0x80, 0x20AC},
        {CP_WESTERN, 0xE9, 0xE9},
        {CP_WESTERN, 0x8140, kNoCodePoint}, // no double-byte characters
        {1234, 0x41, kNoCodePoint},         // no such code page here
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharCodeToUnicode(c.codePage, c.code), c.expected)
            << std::hex << c.codePage << " " << c.code;
}

TEST(PlatCodePage, StringsToUtf8) {
    std::string out;
    const char sjis[] = "\x93\xfa\x96\x7b\x8c\xea ok";
    ASSERT_TRUE(CodePageToUtf8(CP_SHIFT_JIS, sjis, std::strlen(sjis), &out));
    EXPECT_EQ(out, "日本語 ok");
    // The 'a' alone would convert, but 0x82 opens a two-byte character and the given length ends
    // there. The output must lose both that 'a' and the text from the call before.
    EXPECT_FALSE(CodePageToUtf8(CP_SHIFT_JIS, "a\x82", 2, &out)); // cut-off character
    EXPECT_TRUE(out.empty());
    // Empty input succeeds with empty output, so only the return value tells it from a refusal.
    ASSERT_TRUE(CodePageToUtf8(CP_SHIFT_JIS, "", 0, &out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(CodePageToUtf8(CP_WESTERN, "caf\xe9", 4, &out));
    EXPECT_EQ(out, "café");
}

TEST(PlatCodePage, Utf8ToCodePageRoundTripsAndRefusesWhatItCannotWrite) {
    std::string out;
    ASSERT_TRUE(Utf8ToCodePage(CP_SHIFT_JIS, "日本語 ok", std::strlen("日本語 ok"), &out));
    EXPECT_EQ(out, "\x93\xfa\x96\x7b\x8c\xea ok");
    // The title's help text: full-width letters, kana and punctuation come back unchanged.
    const std::string help = "ＰＬＡＹＥＲ１側でゲームを開始します。『』";
    ASSERT_TRUE(Utf8ToCodePage(CP_SHIFT_JIS, help.data(), help.size(), &out));
    std::string back;
    ASSERT_TRUE(CodePageToUtf8(CP_SHIFT_JIS, out.data(), out.size(), &back));
    EXPECT_EQ(back, help);
    ASSERT_TRUE(Utf8ToCodePage(CP_WESTERN, "café", std::strlen("café"), &out));
    EXPECT_EQ(out, "caf\xe9");
    ASSERT_TRUE(Utf8ToCodePage(CP_SHIFT_JIS, "", 0, &out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Utf8ToCodePage(CP_SHIFT_JIS, "\xff", 1, &out));               // not UTF-8
    // The 'a' can be written and the emoji cannot, so one bad character refuses the whole string.
    EXPECT_FALSE(Utf8ToCodePage(CP_SHIFT_JIS, "a😀", std::strlen("a😀"), &out)); // no such kanji
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Utf8ToCodePage(7, "a", 1, &out));
}

TEST(PlatCodePage, Utf8Validity) {
    struct Case {
        const char* bytes;
        bool valid;
    };
    // The refused ones are, in order: a continuation byte with no lead, '/' spelled in two bytes
    // instead of one, a three-byte character missing its last byte, the surrogate 0xD800, 0x110000
    // just past the last code point, and a byte UTF-8 never uses.
    const Case cases[] = {
        {"plain", true},         {"ＭＳ Ｐ明朝", true},       {"\xF0\x9F\x98\x80", true},
        {"\x93\xfa", false},     {"\xC0\xAF", false},         {"\xE3\x81", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xFF", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes, std::strlen(c.bytes)), c.valid) << c.bytes;
}

TEST(PlatCodePage, Utf8EncodingRoundsTheRanges) {
    std::string out;
    // One code point for each encoded length, 1 + 2 + 3 + 4 = 10 bytes, appended to the same
    // string.
    for (uint32_t cp : {0x24u, 0xA2u, 0x20ACu, 0x10348u})
        AppendUtf8(cp, &out);
    EXPECT_EQ(out, "\x24\xC2\xA2\xE2\x82\xAC\xF0\x90\x8D\x88");
    // A value past 0x10FFFF appends nothing, so the size stays at 10.
    AppendUtf8(0x110000, &out);
    EXPECT_EQ(out.size(), 10u);
}

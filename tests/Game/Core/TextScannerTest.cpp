/*
 * Feeds small in-memory texts to the scanner and checks the lines, tokens, positions and messages
 * that come out. A line has to be read before its tokens, and each token read starts at the column
 * where the last one stopped. Debug output goes to a string shared by the tests, which is cleared
 * wherever a test compares the exact message. Number conversion is tested apart from the scanner,
 * since it needs no text position.
 */
#include "Game/Core/TextScanner.h"

#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Core/TextScannerProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared because the debug sink is a plain function and cannot capture the fixture.
std::string g_log;
void Capture(const char* text) {
    g_log += text;
}

class Scanner : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        SetDebugPrintfSink(Capture);
    }
    // The sink is global, so it is removed to keep later tests from writing into this log.
    void TearDown() override { SetDebugPrintfSink(nullptr); }

    // Tokens of the first line of text, up to the end of the line or a rejected token
    // (reported as "<rejected>").
    static std::vector<std::string> Tokens(const std::string& line) {
        // The line gets its CR LF and the 0x1A end mark, so the rows below hold only the line's
        // own text.
        const std::string text = line + "\r\n\x1a";
        TextScanner scan(text.data(), text.size());
        std::vector<std::string> out;
        if (scan.ReadLine() < 0) return {"<no line>"};
        char token[kScanTokenSize];
        // The loop runs while the column is short of the line's length, so blanks after the last
        // token cost one more read. That is why the row ending in two spaces expects a final empty
        // token.
        while (scan.GetColumn() <
               static_cast<int32_t>(std::string(TextScannerProbe(scan).GetLineText()).size())) {
            // A rejected token does not advance the column, so without the break this loop would
            // never end.
            if (scan.ReadToken(token) < 0) {
                out.push_back("<rejected>");
                break;
            }
            out.push_back(token);
        }
        return out;
    }
};

using V = std::vector<std::string>;

} // namespace

TEST_F(Scanner, SplitsLinesIntoTokens) {
    struct Case {
        std::string line;
        V tokens;
    };
    const Case cases[] = {
        {"[NORMAL_SPEED] 37", {"[NORMAL_SPEED]", "37"}},
        {"[NORMAL_SPEED],37", {"[NORMAL_SPEED]", "37"}},
        {"\t[NORMAL_SPEED]\t \t37  ", {"[NORMAL_SPEED]", "37", ""}},
        {"[PLAYER_NAME] \"two words\" VARO", {"[PLAYER_NAME]", "two words", "VARO"}},
        {"\"FOO\"", {"FOO"}}, // quoted tokens are not validated
        {"//comment and words", {"//comment", "<rejected>"}},
        {"- + . 1.2.3 -5", {"-", "+", ".", "1.2.3", "-5"}},
        {"FOO 1", {"<rejected>"}},
        {"1e5", {"<rejected>"}},
        {"[normal_speed]", {"<rejected>"}}, // keywords are case-sensitive
        {"& | * /", {"&", "|", "*", "/"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
}

TEST_F(Scanner, RejectedWordReportsItsLineAndColumn) {
    const std::string text = "[GAME_PARAMETER_START]\r\nFOO 1\r\n\x1a";
    TextScanner scan(text.data(), text.size());
    char token[kScanTokenSize];
    // The length excludes CR LF: the bracketed keyword alone is 22 characters.
    ASSERT_EQ(scan.ReadLine(), 22);
    ASSERT_EQ(scan.ReadToken(token), 22);
    ASSERT_EQ(scan.ReadLine(), 5);
    // Dropped so that the exact comparison below sees only the message of the rejected word.
    g_log.clear();
    EXPECT_EQ(scan.ReadToken(token), -1);
    EXPECT_EQ(scan.GetColumn(), 0) << "the column stays on the word";
    EXPECT_EQ(g_log, "Unknown Error: \"FOO\" \nLine: 2, Column: 0 \n");
}

TEST_F(Scanner, EmptyAndBlankLinesGiveTheEmptyToken) {
    for (const char* line : {"", "   \t "}) {
        const std::string text = std::string(line) + "\r\n\x1a";
        TextScanner scan(text.data(), text.size());
        char token[kScanTokenSize];
        ASSERT_GE(scan.ReadLine(), 0);
        // An empty token is a success with result 0, distinct from the -1 of a rejected one.
        EXPECT_EQ(scan.ReadToken(token), 0);
        EXPECT_STREQ(token, "");
    }
}

TEST_F(Scanner, TokenClasses) {
    TextScanner scan(nullptr, 0);
    // Only the characters are looked at, not the form, so an empty string and 1.2.3 pass, while
    // the trailing space in "12 " fails.
    for (const char* n : {"", "-", "+", ".", "12", "1.2.3", "-+."})
        EXPECT_TRUE(scan.IsNumber(n, false)) << n;
    for (const char* n : {"1e5", "x", "12 "})
        EXPECT_FALSE(scan.IsNumber(n, false)) << n;
    EXPECT_TRUE(scan.IsOperator("", false));
    EXPECT_FALSE(scan.IsOperator("%", false));
    EXPECT_TRUE(scan.IsSymbol("", false));
    EXPECT_TRUE(scan.IsSymbol("LORAV", false));
    // Symbols are matched against a fixed list: the bracketed name ending in 10 is known, the one
    // ending in 11 is not.
    EXPECT_TRUE(scan.IsSymbol("[BOSS_PARTCOIN10]", false));
    EXPECT_FALSE(scan.IsSymbol("[BOSS_PARTCOIN11]", false));
    EXPECT_TRUE(TextScanner::IsComment("//x"));
    EXPECT_FALSE(TextScanner::IsComment("/x"));

    g_log.clear();
    // With true as the second argument a failed check also writes its message; the calls above
    // pass false.
    EXPECT_FALSE(scan.IsNumber("abc", true));
    EXPECT_FALSE(scan.IsOperator("abc", true));
    EXPECT_FALSE(scan.IsSymbol("abc", true));
    EXPECT_EQ(g_log, "Invalid Number: \"abc\" \nLine: 0, Column: 0 \n"
                     "Undefined Operator: \"abc\" \nLine: 0, Column: 0 \n"
                     "Undefined Symbol: \"abc\" \nLine: 0, Column: 0 \n");

    EXPECT_EQ(std::string(ScanKeyword(0)), "[GAME_PARAMETER_START]");
    EXPECT_EQ(std::string(ScanKeyword(kScanKeywordCount - 1)), "[BOSS_PARTCOIN10]");
    // Index kScanKeywordCount is one past the last keyword and gives null.
    EXPECT_EQ(ScanKeyword(kScanKeywordCount), nullptr);
}

TEST_F(Scanner, EndOfTextMarkAndBufferEnd) {
    {
        const std::string text = "ab\r\n\x1a";
        TextScanner scan(text.data(), text.size());
        EXPECT_EQ(scan.ReadLine(), 2);
        EXPECT_STREQ(TextScannerProbe(scan).GetLineText(), "ab");
        EXPECT_EQ(scan.ReadLine(), -1);
        EXPECT_EQ(scan.ReadLine(), -1);
        // Reads that fail at the end do not count as lines, so the number stays at 1.
        EXPECT_EQ(scan.GetLine(), 1);
    }
    {
        const std::string text = "ab\r\ncd\x1a\r\n";
        TextScanner scan(text.data(), text.size());
        EXPECT_EQ(scan.ReadLine(), 2);
        EXPECT_EQ(scan.ReadLine(), -1) << "0x1A inside a line drops it";
    }
    {
        // No mark at all: the end of the buffer ends the text, the unfinished line too.
        const std::string text = "ab\r\ncd";
        TextScanner scan(text.data(), text.size());
        EXPECT_EQ(scan.ReadLine(), 2);
        EXPECT_EQ(scan.ReadLine(), -1);
    }
    {
        // A CR as the very last byte: the position does not run past the buffer.
        const std::string text = "ab\r";
        TextScanner scan(text.data(), text.size());
        EXPECT_EQ(scan.ReadLine(), 2);
        EXPECT_EQ(scan.ReadLine(), -1);
    }
    // A null text counts as empty whatever size is passed with it.
    TextScanner none(nullptr, 100);
    EXPECT_EQ(none.ReadLine(), -1);
}

TEST_F(Scanner, OverlongLineIsRejectedWithoutOverrun) {
    // The first line fills the limit exactly, the second passes it, and the third shows that the
    // scanner finds its place again.
    const std::string text =
        std::string(511, '1') + "\r\n" + std::string(600, '2') + " x\r\n" + "[BOSS_END]\r\n\x1a";
    TextScanner scan(text.data(), text.size());
    char token[kScanTokenSize];
    EXPECT_EQ(scan.ReadLine(), 511);
    EXPECT_EQ(scan.ReadToken(token), 511) << "511 bytes still fit";
    // The second line is 602 characters long, but the reported length stops at 511. The rejection
    // comes only when its token is read.
    EXPECT_EQ(scan.ReadLine(), 511);
    EXPECT_EQ(scan.ReadToken(token), -1);
    EXPECT_EQ(scan.ReadLine(), 10) << "the next line is read as usual";
    EXPECT_EQ(scan.ReadToken(token), 10);
    EXPECT_STREQ(token, "[BOSS_END]");
}

TEST_F(Scanner, FindTokenSkipToLineAndRanges) {
    const std::string text = "1\r\n2\r\n[boss_end] 3\r\n4\r\n\x1a";
    TextScanner scan(text.data(), text.size());
    scan.ReadLine();
    EXPECT_TRUE(scan.FindToken("[BOSS_END]")) << "compared without case";
    EXPECT_EQ(scan.GetLine(), 3);
    scan.SkipToLine(4);
    EXPECT_EQ(scan.GetLine(), 4);
    EXPECT_FALSE(scan.FindToken("[BOSS_START]"));

    g_log.clear();
    // The bounds are inclusive: 5 passes with a minimum of 5.
    EXPECT_TRUE(scan.CheckIntRange(5, 5, 6));
    EXPECT_FALSE(scan.CheckIntRange(7, 5, 6));
    EXPECT_TRUE(scan.CheckFloatRange(0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(scan.CheckFloatRange(-0.5f, 0.0f, 1.0f));
    EXPECT_NE(g_log.find("Overflow Number: Input: 7, Min: 5, Max: 6 \n"), std::string::npos);
    EXPECT_NE(g_log.find("Overflow Number: Input: -0.500000, Min: 0.000000, Max: 1.000000 \n"),
              std::string::npos);
}

// Conversion skips leading blanks and stops at the first character that cannot continue the
// integer: 12.5 gives 12, 1-2 gives 1, and no digits give 0. Values out of range are held at the
// int32_t limits instead of wrapping.
TEST(ScanIntTest, ConvertsLikeTheCLibraryWithoutOverflow) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {{"37", 37},
                          {"-5", -5},
                          {"+7", 7},
                          {"12.5", 12},
                          {"", 0},
                          {"-", 0},
                          {".", 0},
                          {"1-2", 1},
                          {"99999999999", INT32_MAX},
                          {"-99999999999", INT32_MIN},
                          {"  42", 42}};
    for (const Case& c : cases)
        EXPECT_EQ(ScanInt(c.text), c.value) << c.text;
}

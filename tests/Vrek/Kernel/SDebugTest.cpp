/*
 * Checks what a trace writes, where it goes and what it returns, along with the fixed text tables
 * and the allocator's failure result. A trace goes to the debug sink in pieces; during a dispatch,
 * the process name and event come before the message, and the event line also goes to a second,
 * printf sink. Capture redirects both sinks into vectors for one scope. The sinks and the dispatch
 * hook are global, so they must be put back before the next test.
 */
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SMemory.h"

#include "Platform/PlatDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Global because the sinks are plain functions without captures; each entry is one call, so the
// tests can check how output is split.
std::vector<std::string> g_out;
std::vector<std::string> g_printf;

struct Capture {
    Capture() {
        g_out.clear();
        g_printf.clear();
        previous = plat::SetDebugSink([](const char* s) { g_out.emplace_back(s); });
        SetDebugPrintfSink([](const char* s) { g_printf.emplace_back(s); });
    }
    // Runs even when an ASSERT leaves the test early, so no sink or hook stays behind.
    ~Capture() {
        plat::SetDebugSink(previous);
        SetDebugPrintfSink(nullptr);
        SetTraceDispatchHook(nullptr);
    }
    plat::DebugSink previous;
};
} // namespace

TEST(DebugTrace, OutsideDispatchWritesLineBreakThenMessage) {
    Capture c;
    int n = DebugTrace("%s(%d) : %s\n", "a.cpp", 12, "file open error");
    ASSERT_EQ(g_out.size(), 2u);
    EXPECT_EQ(g_out[0], "\n");
    EXPECT_EQ(g_out[1], "a.cpp(12) : file open error\n");
    // The count covers the message with its line break, 9 + 3 + 15 + 1 characters, but not the
    // line break written before it.
    EXPECT_EQ(n, 28);
    EXPECT_TRUE(g_printf.empty());
    EXPECT_STREQ(DebugTraceBuffer(), "a.cpp(12) : file open error\n");
}

TEST(DebugTrace, NamesProcessAndEventOfTheDispatch) {
    struct Case {
        const char* name;
        int32_t event;
        const char* shownName;
        const char* printfLine;
    };
    const Case cases[] = {
        {"Boss", 9, "Boss", " : SProc::EVENT_USER(9)\n"},
        {"Title", 2, "Title", " : SProc::EVENT_MAIN\n"},
        {"", 4, "no name", " : SProc::EVENT_INIT\n"},
        {"Game", 7, "Game", " : SProc::EVENT_USER(7)\n"},
    };
    for (const Case& tc : cases) {
        Capture c;
        // Static so that the hook can read it without a capture, which a function pointer could
        // not carry.
        static const Case* current;
        current = &tc;
        SetTraceDispatchHook([](TraceDispatch* out) {
            out->procName = current->name;
            out->event = current->event;
            return true;
        });
        DebugTrace("x");
        // The pair ends its line on the output too, and so does a message without one.
        EXPECT_EQ(g_out, (std::vector<std::string>{"\n", tc.shownName, tc.printfLine, "x", "\n"}));
        ASSERT_EQ(g_printf.size(), 1u);
        EXPECT_EQ(g_printf[0], tc.printfLine);
    }
}

TEST(DebugTrace, SourcePathsAreThoseOfTheSourceTree) {
    Capture c;
    VREK_TRACE("here");
    // 33 characters take in the path and the opening bracket but stop before the line number, so
    // edits above do not break the test.
    EXPECT_EQ(std::string(DebugTraceBuffer()).substr(0, 33), "tests/Vrek/Kernel/SDebugTest.cpp(")
        << DebugTraceBuffer();
}

TEST(DebugTrace, LongMessageIsCutAtTheBuffer) {
    Capture c;
    std::string big(2000, 'x');
    int n = DebugTrace("%s", big.c_str());
    // The result is the full formatted length, not what was kept: 2000 against 511 characters in
    // the buffer.
    EXPECT_EQ(n, 2000);
    EXPECT_EQ(std::string(DebugTraceBuffer()).size(), 511u);
}

TEST(EngineTexts, TablesByIndex) {
    EXPECT_STREQ(EngineLogText(0), "Tulvane Multi Platform Liblary Release 0.2\n\n");
    EXPECT_STREQ(EngineLogText(4), "...disposed\n");
    EXPECT_EQ(EngineLogText(5), nullptr);
    EXPECT_EQ(EngineLogText(-1), nullptr);
    EXPECT_STREQ(KernelText(0), "VREK Kernel");
    EXPECT_STREQ(CtrlManText(1), "error");
    // This table also accepts -1, with the same text as 1; -2 is the first index below it that
    // gives null.
    EXPECT_STREQ(CtrlManText(-1), "error");
    EXPECT_EQ(CtrlManText(-2), nullptr);
}

TEST(MemAlloc, FailureReturnsNull) {
    // A request no heap can satisfy yields null rather than an exception.
    volatile size_t huge = ~size_t(0) / 2;
    // The volatile size keeps the compiler from judging the oversized request at build time.
    void* p = MemAlloc(huge);
    EXPECT_EQ(p, nullptr);
    void* q = MemAlloc(16);
    EXPECT_NE(q, nullptr);
    MemFree(q);
    MemFree(nullptr);
}

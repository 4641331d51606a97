#include "Vrek/Kernel/SDebug.h"

#include "Platform/PlatDebug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
TraceDispatchHook g_dispatchHook = nullptr;
// Atomic: the sound threads write their reports to the log too.
std::atomic<DebugPrintfSink> g_printfSink{nullptr};
char g_traceBuffer[512];

bool LogEnabled() {
    static const bool enabled = std::getenv("VREK_LOG") != nullptr;
    return enabled;
}

const char* Pick(const char* const* texts, int32_t count, const char* const* errors,
                 int32_t errorCount, int32_t index) {
    if (index >= 0) return index < count ? texts[index] : nullptr;
    int32_t k = -index;
    return k <= errorCount ? errors[k - 1] : nullptr;
}
} // namespace

void SetTraceDispatchHook(TraceDispatchHook hook) {
    g_dispatchHook = hook;
}
void SetDebugPrintfSink(DebugPrintfSink sink) {
    g_printfSink = sink;
}
const char* DebugTraceBuffer() {
    return g_traceBuffer;
}

const char* EventName(int32_t event) {
    static const char* const names[] = {
        "SProc::EVENT_DRAW", "SProc::EVENT_BEGIN", "SProc::EVENT_MAIN",    "SProc::EVENT_END",
        "SProc::EVENT_INIT", "SProc::EVENT_KILL",  "SProc::EVENT_DISPOSE", "SProc::EVENT_USER"};
    if (event < 0) return "";
    return event < 8 ? names[event] : names[7];
}

void DebugPrintf(const char* format, ...) {
    const DebugPrintfSink sink = g_printfSink.load();
    if (!sink && !LogEnabled()) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (sink)
        sink(line);
    else
        plat::OutputDebugStringA(line);
}

int32_t DebugTrace(const char* format, ...) {
    plat::OutputDebugStringA("\n");
    TraceDispatch dispatch{};
    if (g_dispatchHook && g_dispatchHook(&dispatch)) {
        const char* name = dispatch.procName;
        plat::OutputDebugStringA(name && *name ? name : "no name");
        char pair[96];
        if (dispatch.event >= 0 && dispatch.event < 7)
            std::snprintf(pair, sizeof pair, " : %s\n", EventName(dispatch.event));
        else
            std::snprintf(pair, sizeof pair, " : %s(%d)\n", "SProc::EVENT_USER", dispatch.event);
        // The pair ends the process's line on the output whether or not the log hook
        // prints, so the message below starts a line of its own.
        plat::OutputDebugStringA(pair);
        if (const DebugPrintfSink sink = g_printfSink.load()) sink(pair);
    }
    va_list args;
    va_start(args, format);
    // Bounded: a long message is cut rather than written past the buffer.
    int n = std::vsnprintf(g_traceBuffer, sizeof g_traceBuffer, format, args);
    va_end(args);
    // The message itself goes out too, so an error is visible without a debugger, and it
    // ends its line even when the caller's text did not.
    plat::OutputDebugStringA(g_traceBuffer);
    const size_t length = std::strlen(g_traceBuffer);
    if (length == 0 || g_traceBuffer[length - 1] != '\n') plat::OutputDebugStringA("\n");
    return n;
}

const char* EngineLogText(int32_t index) {
    static const char* const texts[] = {"Tulvane Multi Platform Liblary Release 0.2\n\n",
                                        "initialize... ", "failed\n", "completed\n",
                                        "...disposed\n"};
    return Pick(texts, 5, nullptr, 0, index);
}

const char* KernelText(int32_t index) {
    static const char* const texts[] = {"VREK Kernel"};
    return Pick(texts, 1, nullptr, 0, index);
}

const char* CtrlManText(int32_t index) {
    static const char* const texts[] = {"VREK Controller Manager", "error"};
    static const char* const errors[] = {"error"};
    return Pick(texts, 2, errors, 1, index);
}

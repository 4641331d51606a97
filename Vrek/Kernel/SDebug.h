#pragma once
// Debug print hook and error trace.
#include <cstdint>

// The log hook: managers send their start-up and shut-down lines through it. It only
// prints when the environment variable VREK_LOG is set (or a test installed a sink).
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports an error together with the process and event whose handler is running.
// Callers pass "%s(%d) : %s\n" with file, line and a text. Returns the formatted length.
int32_t DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Convenience for the usual call: DebugTrace("%s(%d) : %s\n", __FILE__, __LINE__, text).
#define VREK_TRACE(text) DebugTrace("%s(%d) : %s\n", __FILE__, __LINE__, (text))
// The same for a failure about a file, which the message then names.
#define VREK_TRACE_FILE(text, file)                                                                \
    DebugTrace("%s(%d) : %s : %s\n", __FILE__, __LINE__, (text), (file))

// What DebugTrace needs of the process tree, filled in by the kernel: the name of the
// process in dispatch and its event number, or false outside any dispatch.
struct TraceDispatch {
    const char* procName;
    int32_t event;
};
using TraceDispatchHook = bool (*)(TraceDispatch* out);
void SetTraceDispatchHook(TraceDispatchHook hook);

// The text of an event number as the trace prints it ("SProc::EVENT_DRAW" ...).
const char* EventName(int32_t event);

// The last formatted trace message (the trace buffer).
const char* DebugTraceBuffer();

// Test hook: receives every DebugPrintf line after formatting.
using DebugPrintfSink = void (*)(const char* text);
void SetDebugPrintfSink(DebugPrintfSink sink);

// Engine log texts: index >= 0 a message, -k the k-th error text; null when out of range.
const char* EngineLogText(int32_t index);
const char* KernelText(int32_t index);
const char* CtrlManText(int32_t index);

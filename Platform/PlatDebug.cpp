/*
 * Sends debug text to a replaceable process-wide sink, or to stderr while none is set.
 */
#include "Platform/PlatDebug.h"

#include <cstdio>
#include <utility>

namespace plat {
namespace {
// Built on first use, so static initialisers elsewhere can already write.
DebugSink& Sink() {
    static DebugSink sink;
    return sink;
}
} // namespace

void OutputDebugStringA(const char* text) {
    if (!text) return;
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::fputs(text, stderr);
}

DebugSink SetDebugSink(DebugSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

} // namespace plat

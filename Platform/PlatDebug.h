#pragma once
// The debugger output of the system: a text sink, stderr unless a test takes it over.
#include <functional>

namespace plat {

void OutputDebugStringA(const char* text);

// Replaces the sink (null restores stderr); returns the previous one.
using DebugSink = std::function<void(const char*)>;
DebugSink SetDebugSink(DebugSink sink);

} // namespace plat

#pragma once
// The map readers' load clock: they ask it before and after parsing, and the geometry
// reader prints it in its load log. It keeps no time, so every answer is 0 and the
// argument picks nothing.
#include <cstdint>

inline int32_t GetLoadTicks(int32_t /*which*/) {
    return 0;
}

/*
 * A one-shot flag: taking it returns the armed state and clears it.
 */
#include "Game/Core/DebugMenuEntry.h"

namespace {
bool g_armed = false;
}

void ArmDebugMenuEntry(bool armed) {
    g_armed = armed;
}

bool TakeDebugMenuEntry() {
    const bool armed = g_armed;
    g_armed = false;
    return armed;
}

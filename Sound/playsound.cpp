#include "Sound/playsound.h"

namespace {
bool g_started = false;
} // namespace

int32_t SSoundStartup(void* window) {
    if (!window) return -1;
    g_started = true;
    return 0;
}

void SSoundShutdown() {
    g_started = false;
}

bool SSoundIsStarted() {
    return g_started;
}

/*
 * Holds one atomic function pointer; each query loads it once and calls that copy.
 */
#include "Sound/SoundQuitFlag.h"

#include <atomic>

namespace {
std::atomic<SoundQuitFlagFn> g_quitFlag{nullptr};
} // namespace

void SSoundSetQuitFlag(SoundQuitFlagFn fn) {
    g_quitFlag.store(fn);
}

bool SoundQuitFlagSet() {
    const SoundQuitFlagFn fn = g_quitFlag.load();
    return fn && fn();
}

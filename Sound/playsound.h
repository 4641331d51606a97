#pragma once
// The engine sound system's start and stop, as the kernel drives them.
#include <cstdint>

// Starts the sound system for the main window; 0 on success, negative on failure.
int32_t SSoundStartup(void* window);
// Stops and releases the sound system; nothing happens when it was not started.
void SSoundShutdown();
// Whether the sound system is up (between a successful start and the shutdown).
bool SSoundIsStarted();

#include "Platform/App/PlatDisplayLoss.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace plat {

namespace {

int OnBrokenConnection(Display* display) {
    // Only what is safe while other threads may hold locks: a formatted line on the stack,
    // one write, and _exit (no destructors, no atexit handlers, no stdio flush).
    char line[256];
    const char* name = display ? DisplayString(display) : nullptr;
    std::snprintf(line, sizeof line, "The display %s has gone away: the program ends.\n",
                  name && *name ? name : "(unnamed)");
    const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
    _exit(1);
}

} // namespace

void EndOnDisplayLoss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    XSetIOErrorHandler(OnBrokenConnection);
}

} // namespace plat

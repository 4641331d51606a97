/*
 * Maps the system's screen saver and power saving settings onto SDL's one screen saver switch,
 * unless a replacement function is set, and turns text input off.
 */
#include "Platform/App/PlatSystem.h"

#include <SDL2/SDL.h>

#include <utility>

namespace plat {

namespace {
SystemParametersFn g_fn;
} // namespace

bool SystemParametersInfoA(uint32_t action, uint32_t uiParam, void* param, uint32_t winIni) {
    // The replacement takes every action, even unknown ones, and works before the video system is
    // up.
    if (g_fn) return g_fn(action, uiParam, param, winIni);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    switch (action) {
    case SPI_GETSCREENSAVEACTIVE:
    case SPI_GETLOWPOWERACTIVE:
    case SPI_GETPOWEROFFACTIVE:
        // One switch backs all three settings, so setting any of them changes what the other two
        // read.
        if (!param) return false;
        *static_cast<int32_t*>(param) = SDL_IsScreenSaverEnabled() ? 1 : 0;
        return true;
    case SPI_SETSCREENSAVEACTIVE:
    case SPI_SETLOWPOWERACTIVE:
    case SPI_SETPOWEROFFACTIVE:
        if (uiParam)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
        return true;
    default:
        return false;
    }
}

SystemParametersFn SetSystemParametersFn(SystemParametersFn fn) {
    return std::exchange(g_fn, std::move(fn));
}

// Reports success even without video, when there is nothing to stop.
bool ImmDisableIME(uint32_t) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    return true;
}

} // namespace plat

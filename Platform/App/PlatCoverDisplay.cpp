#include "Platform/App/PlatCoverDisplay.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace plat {

namespace {

Display* X11Display(SDL_Window* window, ::Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    *xwindow = info.info.x11.window;
    return info.info.x11.display;
}

} // namespace

bool FullScreenWindowManagerRuns(SDL_Window* window) {
    ::Window xwindow = 0;
    Display* display = X11Display(window, &xwindow);
    if (!display) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

void CoverDisplayWithoutWindowManager(SDL_Window* window) {
    ::Window xwindow = 0;
    Display* display = X11Display(window, &xwindow);
    if (!display || FullScreenWindowManagerRuns(window)) return;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    XMoveResizeWindow(display, xwindow, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    XFlush(display);
}

} // namespace plat

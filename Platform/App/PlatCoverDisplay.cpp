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

bool g_badWindow = false;

int NoteError(Display*, XErrorEvent*) {
    g_badWindow = true;
    return 0;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names; 0 when it has none, or when the
// window is gone (the error that reading it raises is taken here, not by the default
// handler, which would end the program).
::Window CheckWindowOf(Display* display, ::Window of, Atom check) {
    XSync(display, False);
    g_badWindow = false;
    auto previous = XSetErrorHandler(NoteError);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format,
                                         &count, &after, &data) == Success;
    XSync(display, False);
    XSetErrorHandler(previous);
    ::Window named = 0;
    if (read && !g_badWindow && type == XA_WINDOW && format == 32 && count == 1 && data)
        named = *reinterpret_cast<const ::Window*>(data);
    if (data) XFree(data);
    return named;
}

} // namespace

bool FullScreenWindowManagerRuns(SDL_Window* window) {
    ::Window xwindow = 0;
    Display* display = X11Display(window, &xwindow);
    if (!display) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    // The root names the manager's check window, and that window names itself while the
    // manager runs; one that has exited leaves the root's property behind.
    const ::Window named = CheckWindowOf(display, DefaultRootWindow(display), check);
    return named != 0 && CheckWindowOf(display, named, check) == named;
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

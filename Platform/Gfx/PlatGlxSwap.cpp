/*
 * Fills in three callbacks that let a swap thread present an X11 window through a GLX context of
 * its own. The setup finds the X display, screen and visual and creates the context; bind makes it
 * current and sets the swap interval to 0, swap exchanges the buffers, and unbind lets the context
 * go. The callbacks share one state object, so bind must run before swap and unbind last.
 */
#include "Platform/Gfx/PlatGlxSwap.h"

#include <GL/glx.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <memory>

namespace plat {

namespace {

struct GlxSwap {
    Display* display = nullptr;
    ::Window window = 0;
    int screen = 0;
    GLXContext context = nullptr;

    // Clearing the pointer makes a repeated call do nothing, so a failed bind, unbind and the
    // destructor can each run it.
    void DropContext() {
        if (context) glXDestroyContext(display, context);
        context = nullptr;
    }
    ~GlxSwap() { DropContext(); }
};

// Matches whole names in a space-separated list: GLX_EXT_swap_control is not found inside
// GLX_EXT_swap_control_tear, because the character after the match is '_'. A null list gives
// false.
bool HasExtension(const char* list, const char* name) {
    const size_t n = std::strlen(name);
    for (const char* at = list; at && (at = std::strstr(at, name)); at += n)
        if ((at == list || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
    return false;
}

// The interval of the bound context: per drawable with the EXT extension, per context with
// MESA's, where a new context starts at the driver's default (often 1, a wait for the
// display on every swap).
void SwapWithoutInterval(const GlxSwap& s) {
    const char* extensions = glXQueryExtensionsString(s.display, s.screen);
    auto proc = [](const char* name) {
        return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
    };
    // The extension string is asked first because glXGetProcAddressARB may return a pointer even
    // for a function the driver lacks.
    if (HasExtension(extensions, "GLX_EXT_swap_control")) {
        if (auto set = reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(proc("glXSwapIntervalEXT"))) {
            set(s.display, s.window, 0);
            return;
        }
    }
    if (HasExtension(extensions, "GLX_MESA_swap_control")) {
        if (auto set = reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(proc("glXSwapIntervalMESA")))
            set(0);
    }
}

} // namespace

bool GlxSwapCalls(SDL_Window* window, SwapThread::Calls* calls) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of info, so it is set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    auto s = std::make_shared<GlxSwap>();
    s->display = info.info.x11.display;
    s->window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(s->display, s->window, &attributes)) return false;
    s->screen = XScreenNumberOfScreen(attributes.screen);
    // A context for the window's own visual, which SDL chose for GL.
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(s->display, VisualIDMask, &wanted, &count);
    if (!visual) return false;
    s->context = glXCreateContext(s->display, visual, nullptr, True);
    XFree(visual);
    if (!s->context) return false;
    calls->bind = [s] {
        if (!glXMakeCurrent(s->display, s->window, s->context)) {
            s->DropContext();
            return false;
        }
        SwapWithoutInterval(*s);
        return true;
    };
    calls->swap = [s] { glXSwapBuffers(s->display, s->window); };
    calls->unbind = [s] {
        glXMakeCurrent(s->display, None, nullptr);
        s->DropContext();
    };
    return true;
}

} // namespace plat

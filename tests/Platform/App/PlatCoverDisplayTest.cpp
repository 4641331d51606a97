// Full screen on an X server with no window manager (as the tests' Xvfb runs): the window
// itself covers its display, and a window again takes the size it is given.
#include "Platform/App/PlatCoverDisplay.h"
#include "Platform/App/PlatWindow.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <string>

namespace {

intptr_t Proc(plat::Window* w, uint32_t m, uintptr_t wp, intptr_t lp) {
    return plat::DefWindowProc(w, m, wp, lp);
}

// The window's size as the X server has it, which SDL's own size need not be.
SDL_Rect ServerRect(SDL_Window* sdl) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(sdl, &info);
    XSync(info.info.x11.display, False);
    XWindowAttributes a{};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a);
    return {a.x, a.y, a.width, a.height};
}

} // namespace

TEST(PlatCoverDisplayTest, AFullScreenWindowCoversItsDisplayWithNoWindowManager) {
    std::string error;
    plat::Window* window =
        plat::CreateAppWindow("cover", 0, {0, 0, 96, 64}, &Proc, false, &error); // no caption
    ASSERT_NE(window, nullptr) << error;
    auto* sdl = static_cast<SDL_Window*>(plat::NativeWindow(window));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) {
        plat::DestroyWindow(window);
        GTEST_SKIP() << "not on X11";
    }
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl), &bounds), 0);
    if (plat::FullScreenWindowManagerRuns(sdl)) {
        plat::DestroyWindow(window);
        GTEST_SKIP() << "a window manager makes the window full screen here";
    }
    const SDL_Rect full = ServerRect(sdl);
    EXPECT_EQ(full.w, bounds.w);
    EXPECT_EQ(full.h, bounds.h);

    plat::SetWindowStyle(window, plat::WS_CAPTION);
    plat::SetWindowPos(window, {0, 0, 96, 64});
    const SDL_Rect windowed = ServerRect(sdl);
    EXPECT_EQ(windowed.w, 96);
    EXPECT_EQ(windowed.h, 64);
    plat::DestroyWindow(window);
}

// Full screen on an X server with no window manager (as the tests' Xvfb runs): the window
// itself covers its display, and a window again takes the size it is given.
#include "Platform/App/PlatCoverDisplay.h"
#include "Platform/App/PlatWindow.h"
#include "tests/Host/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/Xatom.h>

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

// A window manager that has exited leaves the root's check property behind, naming a window
// that no longer carries it or is gone: that is no manager, and full screen covers the
// display itself. The case sets the root's property, which would reach every test on a
// shared server, so it runs on a display of its own.
TEST(PlatCoverDisplayOwnDisplay, AStaleWindowManagerCheckIsNotTrusted) {
    if (!testhost::OnPrivateDisplay()) GTEST_SKIP() << "runs on a display of its own";
    std::string error;
    plat::Window* window =
        plat::CreateAppWindow("cover", plat::WS_CAPTION, {0, 0, 96, 64}, &Proc, false, &error);
    ASSERT_NE(window, nullptr) << error;
    auto* sdl = static_cast<SDL_Window*>(plat::NativeWindow(window));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdl, &info) && info.subsystem == SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto name = [&](::Window on, ::Window named) {
        XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&named), 1);
        XSync(display, False);
    };
    ::Window manager = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    name(manager, manager);
    name(root, manager);
    EXPECT_TRUE(plat::FullScreenWindowManagerRuns(sdl)) << "a running manager";
    XDeleteProperty(display, manager, check);
    XSync(display, False);
    EXPECT_FALSE(plat::FullScreenWindowManagerRuns(sdl)) << "its window no longer carries it";
    name(manager, root);
    EXPECT_FALSE(plat::FullScreenWindowManagerRuns(sdl)) << "its window names another";
    XDestroyWindow(display, manager);
    XSync(display, False);
    EXPECT_FALSE(plat::FullScreenWindowManagerRuns(sdl)) << "its window is gone";

    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl), &bounds), 0);
    plat::SetWindowStyle(window, 0);
    const SDL_Rect full = ServerRect(sdl);
    EXPECT_EQ(full.w, bounds.w);
    EXPECT_EQ(full.h, bounds.h);
    XDeleteProperty(display, root, check);
    plat::DestroyWindow(window);
}

TEST(PlatCoverDisplayTest, AStaleCheckOnADisplayOfItsOwn) {
    if (testhost::OnPrivateDisplay()) GTEST_SKIP() << "the inner run";
    std::string error;
    const int status =
        testhost::RunCasesOnPrivateDisplay("PlatCoverDisplayOwnDisplay.*", 1280, 1024, &error);
    if (status < 0) GTEST_SKIP() << error;
    EXPECT_EQ(status, 0);
}

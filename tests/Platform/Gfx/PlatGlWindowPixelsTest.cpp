// What a shown window holds as the X server has it, after the OpenGL device's Present and its
// swap: the frame, in its own shape on a display of any shape, and no window change made
// while a swap of it is in flight. The cases read the server's pixels, which another test's
// window could cover, so they run on displays of their own, one of each shape.
#include "Platform/App/PlatWindow.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "Platform/Gfx/PlatSwapThread.h"
#include "tests/Host/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace plat;

namespace {

constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u, kBlue = 0x0000FFu;

intptr_t Proc(plat::Window* w, uint32_t m, uintptr_t wp, intptr_t lp) {
    return DefWindowProc(w, m, wp, lp);
}

// The swaps the swap thread makes, counted, and held in flight while the test asks.
class SwapWatch {
public:
    SwapWatch() {
        m_previous = SetSwapHooks({[this](const std::function<void()>& swap) { Swap(swap); },
                                   [this] { Note(&m_started); }, [this] { Note(&m_ended); }});
    }
    ~SwapWatch() {
        Release();
        SetSwapHooks(m_previous);
    }
    void Hold() {
        std::lock_guard lock(m_mutex);
        m_hold = true;
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_hold = false;
        m_changed.notify_all();
    }
    // Waits (with a bound) until n swaps have ended, or one is held in flight.
    bool WaitDone(int n) {
        return WaitFor([&] { return m_done >= n; });
    }
    bool WaitHeld() {
        return WaitFor([&] { return m_inFlight; });
    }
    int Done() { return Read(m_done); }
    int Started() { return Read(m_started); }
    int Ended() { return Read(m_ended); }
    bool InFlight() {
        std::lock_guard lock(m_mutex);
        return m_inFlight;
    }

private:
    void Swap(const std::function<void()>& swap) {
        std::unique_lock lock(m_mutex);
        m_inFlight = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return !m_hold; });
        lock.unlock();
        swap();
        lock.lock();
        m_inFlight = false;
        ++m_done;
        m_changed.notify_all();
    }
    void Note(int* n) {
        std::lock_guard lock(m_mutex);
        ++*n;
        m_changed.notify_all();
    }
    int Read(const int& n) {
        std::lock_guard lock(m_mutex);
        return n;
    }
    template <class Pred> bool WaitFor(Pred pred) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), pred);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_hold = false, m_inFlight = false;
    int m_done = 0, m_started = 0, m_ended = 0;
    SwapHooks m_previous;
};

// The application's window with a device on it, both ended in that order.
struct ShownDevice {
    plat::Window* window = nullptr;
    std::unique_ptr<Device> device;
    std::string error;

    bool Open(int width, int height, uint32_t style = WS_CAPTION) {
        window = CreateAppWindow("pixels", style, {0, 0, width, height}, &Proc, false, &error);
        if (!window) return false;
        device = CreateGlDeviceOnWindow(static_cast<SDL_Window*>(NativeWindow(window)),
                                        uint32_t(width), uint32_t(height), &error);
        return device != nullptr;
    }
    ~ShownDevice() {
        device.reset();
        DestroyWindow(window);
    }
    SDL_Window* Sdl() const { return static_cast<SDL_Window*>(NativeWindow(window)); }
    // A frame of one colour with a rectangle of another, presented.
    void Present(uint32_t color, const D3DRECT* box = nullptr, uint32_t boxColor = 0) {
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | color, 1.0f, 0);
        if (box) device->Clear(1, box, D3DCLEAR_TARGET, 0xFF000000u | boxColor, 1.0f, 0);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
};

// The window's pixels as the server holds them (0xRRGGBB, top row first).
struct ServerPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
    // The bounding box of the pixels near the colour.
    SDL_Rect BoxOf(uint32_t color) const {
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Near(At(x, y), color)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    static bool Near(uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
        return true;
    }
};

bool ReadServer(SDL_Window* window, ServerPixels* out) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes a{};
    XGetWindowAttributes(display, info.info.x11.window, &a);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(a.width),
                              unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    out->width = a.width, out->height = a.height;
    out->rgb.resize(size_t(a.width) * size_t(a.height));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            out->rgb[size_t(y) * size_t(a.width) + size_t(x)] =
                uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
    XDestroyImage(image);
    return true;
}

// The window's pixels once the last Present's swap is done: on the swap thread, the n-th
// swap it makes; else Present swapped itself.
bool ShownFrame(ShownDevice& shown, SwapWatch& watch, int n, ServerPixels* out) {
    if (watch.Started() > 0 && !watch.WaitDone(n)) return false;
    return ReadServer(shown.Sdl(), out);
}

// Runs a body on the frame loop while a helper releases the held swap a little later: true
// when the body returned only after the release and the swap's end.
template <class Body> bool WaitsForTheHeldSwap(SwapWatch& watch, Body body) {
    std::atomic<bool> released{false};
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        released = true;
        watch.Release();
    });
    body();
    const bool waited = released.load() && !watch.InFlight();
    releaser.join();
    return waited;
}

#define SKIP_OFF_OWN_DISPLAY()                                                                     \
    if (!testhost::OnPrivateDisplay()) GTEST_SKIP() << "runs on a display of its own"

} // namespace

TEST(GlWindowPixels, EachPresentShowsItsFrameInTheWindow) {
    SKIP_OFF_OWN_DISPLAY();
    SwapWatch watch;
    ShownDevice shown;
    ASSERT_TRUE(shown.Open(64, 48)) << shown.error;
    ServerPixels pixels;
    int swaps = 0;
    for (uint32_t color : {kRed, kBlue, kGreen}) {
        SCOPED_TRACE(color);
        const D3DRECT top = {0, 0, 64, 8};
        shown.Present(color, &top, kRed ^ color ^ kBlue); // the top row marks the picture's top
        ASSERT_TRUE(ShownFrame(shown, watch, ++swaps, &pixels));
        ASSERT_EQ(pixels.width, 64);
        EXPECT_TRUE(ServerPixels::Near(pixels.At(32, 30), color)) << std::hex << pixels.At(32, 30);
        EXPECT_TRUE(ServerPixels::Near(pixels.At(32, 2), kRed ^ color ^ kBlue));
    }
}

TEST(GlWindowPixels, AWindowChangeOrAResetWaitsForTheSwapInFlight) {
    SKIP_OFF_OWN_DISPLAY();
    SwapWatch watch;
    ShownDevice shown;
    ASSERT_TRUE(shown.Open(64, 48)) << shown.error;
    shown.Present(kRed);
    if (watch.Started() == 0) GTEST_SKIP() << "this driver's swaps stay on the frame loop";
    ASSERT_TRUE(watch.WaitDone(1)); // else the hold below would take this swap

    watch.Hold();
    shown.Present(kBlue);
    ASSERT_TRUE(watch.WaitHeld());
    EXPECT_TRUE(WaitsForTheHeldSwap(watch, [&] {
        SetWindowPos(shown.window, {0, 0, 96, 72});
    })) << "a size change";

    watch.Hold();
    shown.Present(kBlue);
    ASSERT_TRUE(watch.WaitHeld());
    EXPECT_TRUE(WaitsForTheHeldSwap(watch, [&] { SetWindowStyle(shown.window, 0); }))
        << "full screen";

    watch.Hold();
    shown.Present(kBlue);
    ASSERT_TRUE(watch.WaitHeld());
    EXPECT_TRUE(WaitsForTheHeldSwap(watch, [&] { SetWindowStyle(shown.window, WS_CAPTION); }))
        << "a window again";

    watch.Hold();
    shown.Present(kBlue);
    ASSERT_TRUE(watch.WaitHeld());
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = true;
    EXPECT_TRUE(WaitsForTheHeldSwap(watch, [&] { shown.device->Reset(&pp); })) << "a reset";
    EXPECT_EQ(watch.Ended(), 1) << "a reset stops the swap thread";

    // The next shown frame starts it again, and the window shows that frame.
    SetWindowPos(shown.window, {0, 0, 64, 48});
    const int done = watch.Done();
    shown.Present(kGreen);
    EXPECT_EQ(watch.Started(), 2);
    ServerPixels pixels;
    ASSERT_TRUE(ShownFrame(shown, watch, done + 1, &pixels));
    EXPECT_TRUE(ServerPixels::Near(pixels.At(pixels.width / 2, pixels.height / 2), kGreen));
}

// Full screen covers the desktop on its own mode: the 4 : 3 back buffer keeps its shape,
// centred between black bars, and a 3 : 4 field drawn in it stays 3 : 4.
TEST(GlWindowPixels, FullScreenKeepsThePicturesShape) {
    SKIP_OFF_OWN_DISPLAY();
    SwapWatch watch;
    ShownDevice shown;
    ASSERT_TRUE(shown.Open(640, 480)) << shown.error;
    SetWindowStyle(shown.window, 0);
    SDL_PumpEvents();
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(shown.Sdl()), &bounds), 0);
    const D3DRECT field = {140, 0, 500, 480};
    // Two frames: the first may still meet the window at its old size.
    shown.Present(kBlue, &field, kRed);
    shown.Present(kBlue, &field, kRed);
    ServerPixels pixels;
    ASSERT_TRUE(ShownFrame(shown, watch, 2, &pixels));
    ASSERT_EQ(pixels.width, bounds.w);
    ASSERT_EQ(pixels.height, bounds.h);
    const SDL_Rect red = pixels.BoxOf(kRed), blue = pixels.BoxOf(kBlue);
    SCOPED_TRACE(std::to_string(bounds.w) + " x " + std::to_string(bounds.h));
    // The picture: as large as fits, 4 : 3 within a pixel or two, centred.
    const double scale = std::min(bounds.w / 640.0, bounds.h / 480.0);
    EXPECT_NEAR(blue.w, 640 * scale, 2);
    EXPECT_NEAR(blue.h, 480 * scale, 2);
    EXPECT_NEAR(blue.x, (bounds.w - blue.w) / 2, 1);
    EXPECT_NEAR(blue.y, (bounds.h - blue.h) / 2, 1);
    // The field within it: 3 : 4.
    EXPECT_NEAR(red.w, 0.75 * red.h, 2.5) << red.w << " x " << red.h;
    EXPECT_NEAR(red.x + red.w / 2, bounds.w / 2, 2);
    // Outside the picture, black: the bars' corners and the pixels next to its edges.
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{bounds.w - 1, bounds.h - 1},
          std::pair{blue.x - 1, bounds.h / 2}, std::pair{bounds.w / 2, blue.y - 1},
          std::pair{blue.x + blue.w, bounds.h / 2}, std::pair{bounds.w / 2, blue.y + blue.h}}) {
        const bool inside =
            x >= blue.x && x < blue.x + blue.w && y >= blue.y && y < blue.y + blue.h;
        if (inside || x < 0 || y < 0 || x >= bounds.w || y >= bounds.h) continue;
        EXPECT_EQ(pixels.At(x, y), 0u) << x << ", " << y;
    }
}

// The cases above on displays of three shapes: wider than the picture, narrower, its own.
TEST(GlWindowPixelsOnOwnDisplays, PassOnDisplaysOfEachShape) {
    if (testhost::OnPrivateDisplay()) GTEST_SKIP() << "the inner run";
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 1024}, std::pair{640, 480}}) {
        std::string error;
        const int status = testhost::RunCasesOnPrivateDisplay("GlWindowPixels.*", w, h, &error);
        if (status < 0) GTEST_SKIP() << error;
        EXPECT_EQ(status, 0) << w << " x " << h;
    }
}

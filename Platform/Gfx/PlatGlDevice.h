#pragma once
// The device over OpenGL 2.1 fixed function. It draws into its own back buffer (a frame
// buffer object of the given size, depth 24 and stencil 8, drawn y-down); the scene's end
// scales that into a shown window and Present swaps, so the back buffer keeps its size
// whatever the window does, and the picture keeps its shape in a window of another. Where
// the renderer is a software rasteriser and the display does not pace the frames, the swap
// runs on a thread of its own (PlatSwapThread.h, PlatGlxSwap.h).
#include "Platform/Gfx/PlatDevice.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace plat {

// Opens a window of its own (hidden for tests and headless runs) with a GL context. When
// no display can be opened (no X server), SDL's offscreen driver is tried. Null when no
// GL context can be had; error then tells why.
std::unique_ptr<Device> CreateGlDevice(uint32_t width, uint32_t height, bool hidden,
                                       std::string* error = nullptr);

// The same on a window the application made (created with SDL_WINDOW_OPENGL); the window
// stays the caller's. A full-screen device (windowed false) lets Present wait for the
// display where it runs at 60 Hz and accepts the wait; see Device::PresentWaitsForDisplay.
std::unique_ptr<Device> CreateGlDeviceOnWindow(SDL_Window* window, uint32_t width, uint32_t height,
                                               std::string* error = nullptr, bool windowed = true);

// The GL calls a device has made since it was opened or the counts were last reset:
// state calls (every setting, binding and selection), data calls (array pointers, texture
// uploads, read-backs) and drawing calls (draws, clears, the copy into a shown window and
// the swap).
struct GlCallCounts {
    uint64_t state = 0, data = 0, draw = 0;
    uint64_t Total() const { return state + data + draw; }
};
// The counts of a GL device; null for any other device. The caller may reset them.
GlCallCounts* GetGlCallCounts(Device* device);

// A device's GL calls go to the context current on the calling thread, which is its own
// from its making on. Where several devices are kept (the picture tests keep one a size),
// the one to draw with is made current again first. False for a device that is not GL, or
// whose context cannot be made current.
bool MakeGlDeviceCurrent(Device* device);

} // namespace plat

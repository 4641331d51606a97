#pragma once
// Picture tests on the OpenGL device: one device a back-buffer size for the whole program,
// the engine's device state with 2D screen units, a draw list executed into a cleared
// back buffer, and the pixels read back, probed and kept as PNG files.
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Headers/SGpPacket.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testhost {

// The device of that size, made on first use and kept until the program ends: closing it
// unloads the GL driver, whose own allocations the leak check could then no longer put
// down to it. Its context is made current, so a program may take devices of several sizes
// in turn. Null when no GL context can be had; error then tells why.
plat::Device* SharedGlDevice(uint32_t width, uint32_t height, std::string* error);

// The device state the engine restores (texture stages, filters, material), then 2D
// units: origin at the centre, x right, y down, one unit a pixel; no depth test, no
// lighting, no culling; alpha blending through the state cache (blend mode 1).
void UseScreenUnits(plat::Device* device);

// A frame read back from the device.
// A file name in the folder of the running test program, where pictures are kept.
std::string BesideTestProgram(const std::string& name);

class Picture {
public:
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels; // A8R8G8B8, top row first

    // The pixel under screen point (x, y) of the 2D units; 0 outside the picture.
    uint32_t At(float x, float y) const;
    // Pixels of the screen rectangle [x0, x1) x [y0, y1) that pass the test.
    template <class Pred> int32_t Count(float x0, float y0, float x1, float y1, Pred pred) const {
        int32_t n = 0;
        for (float y = y0; y < y1; y += 1.0f)
            for (float x = x0; x < x1; x += 1.0f)
                n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    // Writes the picture as "<name>" beside the test program; false when it cannot.
    bool Keep(const std::string& name) const;
};

// Channels of an A8R8G8B8 word.
inline int32_t Red(uint32_t c) {
    return int32_t((c >> 16) & 0xFF);
}
inline int32_t Green(uint32_t c) {
    return int32_t((c >> 8) & 0xFF);
}
inline int32_t Blue(uint32_t c) {
    return int32_t(c & 0xFF);
}
// Every colour channel within tolerance of the wanted colour (alpha left out).
bool NearRgb(uint32_t got, uint32_t want, int32_t tolerance);

// Clears the back buffer to clearArgb, executes the list in a scene and reads it back.
bool RenderList(plat::Device* device, SGpPacketList& list, uint32_t clearArgb, Picture* out);

} // namespace testhost

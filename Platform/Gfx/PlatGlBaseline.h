#pragma once
// What drawing a frame costs straight through OpenGL, the floor the GL device is measured
// against: the triangles the device had OpenGL draw in one captured frame
// (PlatGlDeviceCapture.h), drawn again as one batch submitted once a frame.
#include "Platform/Gfx/PlatGlDeviceCapture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// How the captured triangles are submitted. One batch binds one state: the texture and
// the blend that cover the most of the frame's triangle area (the blend off when that is
// how most of it was drawn). Draw by draw, each captured draw binds its own texture and
// blend: what the frame's own state changes cost in raw OpenGL, beside the device's cost.
// Either way the vertex colours modulate the texture (white where a draw had none), and
// there is no depth or alpha test.
enum class RawGlSubmit { kOneBatch, kEachDraw };

struct RawGlFrame {
    double milliseconds = -1; // a frame, averaged; negative when no GL context could be made
    uint32_t vertices = 0;
    uint32_t draws = 0;
    // One batch's state: the capture's texture (-1 none) and the blend.
    int32_t texture = -1;
    bool blend = false;
    uint32_t blendSource = 0, blendDest = 0;
};

// Draws `frame` in a hidden window of its own of the capture's size: one warm-up frame,
// then `frames` timed ones, each a colour clear, the captured vertices submitted as asked
// and glFinish (a hidden window is shown nothing: the device too ends its frames there by
// finishing them). `pixels`, when given, receives the last frame (top row first, ARGB).
// On failure the time is negative and error tells why.
RawGlFrame DrawRawGlFrame(const GlFrameCapture& frame, RawGlSubmit submit, int frames,
                          std::string* error, std::vector<uint32_t>* pixels = nullptr);

} // namespace plat

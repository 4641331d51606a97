#pragma once
// What drawing a frame costs straight through OpenGL, the floor the GL device is measured
// against: the triangles the device had OpenGL draw in one captured frame
// (PlatGlDeviceCapture.h), drawn again as one batch submitted once a frame.
#include "Platform/Gfx/PlatGlDeviceCapture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// One batch binds one state: the texture and the blend that cover the most of the frame's
// triangle area (the blend off when that is how most of it was drawn), the vertex colours
// modulating the texture (white where the frame had none), no depth or alpha test.
struct RawGlBatch {
    double milliseconds = -1; // a frame, averaged; negative when no GL context could be made
    uint32_t vertices = 0;
    int32_t texture = -1; // the capture's texture the batch is drawn with; -1 none
    bool blend = false;
    uint32_t blendSource = 0, blendDest = 0;
};

// Draws `frame` in a hidden window of its own of the capture's size: one warm-up frame,
// then `frames` timed ones, each a colour clear, one glDrawArrays of every captured
// vertex and glFinish (a hidden window is shown nothing: the device too ends its frames
// there by finishing them). `pixels`, when given, receives the last frame (top row first,
// ARGB). On failure the time is negative and error tells why.
RawGlBatch DrawRawGlBatch(const GlFrameCapture& frame, int frames, std::string* error,
                          std::vector<uint32_t>* pixels = nullptr);

} // namespace plat

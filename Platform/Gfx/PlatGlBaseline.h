#pragma once
// What drawing costs straight through OpenGL, the floor the device is measured against:
// one batch of textured, vertex-coloured, alpha-blended triangles submitted once a frame.
#include <cstdint>
#include <string>

namespace plat {

// Milliseconds a frame (clear, one draw of `vertices` vertices as small quads spread over
// a width x height target, swap, finish), averaged over `frames` after one warm-up frame,
// in a hidden window of its own; negative with the reason when no GL context can be made.
double RawGlBatchMilliseconds(uint32_t vertices, uint32_t width, uint32_t height, int frames,
                              std::string* error);

} // namespace plat

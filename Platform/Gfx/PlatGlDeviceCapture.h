#pragma once
// One frame's triangles as the GL device had OpenGL draw them, after transform, lighting
// and clipping, with the texture and blend of each draw: what a like-for-like raw OpenGL
// baseline draws again (PlatGlBaseline.h). The device fills one in its capture mode.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Device;

struct GlCapturedVertex {
    float x, y, z;  // back-buffer pixels (the top row is y 0), depth 0..1
    float u, v;     // stage 0's texture coordinates after its texture matrix
    uint32_t color; // the vertex colour after lighting, ARGB
};

struct GlCapturedDraw {
    uint32_t firstVertex, vertexCount; // its triangles in the frame's list, three vertices each
    int32_t texture;                   // index of the texture on stage 0; -1 for none
    bool blend;                        // GL_BLEND on, with these GL factors
    uint32_t blendSource, blendDest;
};

// Level 0 of a texture as the device uploaded it: its Direct3D format and bytes, and the
// GL magnification filter and wrap modes it was first drawn with.
struct GlCapturedTexture {
    uint32_t width = 0, height = 0, format = 0;
    uint32_t filter = 0, wrapS = 0, wrapT = 0;
    std::vector<uint8_t> bits;
};

struct GlFrameCapture {
    uint32_t width = 0, height = 0; // the back buffer
    uint64_t submittedVertices = 0; // what the draws were given, before clipping
    uint32_t clears = 0;            // clear calls (each of the whole target or rectangles)
    uint32_t otherPrimitives = 0;   // points and lines, not kept
    bool complete = false;          // set by the Present that ends the frame
    std::vector<GlCapturedVertex> vertices;
    std::vector<GlCapturedDraw> draws;
    std::vector<GlCapturedTexture> textures;
};

// Puts a GL device into capture mode: every draw from now on is also taken through
// OpenGL's feedback mode and its triangles added to `into` (cleared first), until the next
// Present, which marks the capture complete and ends the mode; the pixels drawn are those
// of a frame not captured. False (nothing captured) when the device is no GL device.
bool CaptureGlFrame(Device* device, GlFrameCapture* into);

// The program's capture mode, "N:path": the N-th frame a GL device presents (1 the first)
// is captured and written to path. Parse checks the form; Set is taken by the GL devices
// opened after it (frame 0: none).
bool ParseGlTrianglesSetting(const char* value, uint32_t* frame, std::string* path);
void SetGlFrameCaptureFile(uint32_t frame, const std::string& path);
void GetGlFrameCaptureFile(uint32_t* frame, std::string* path);

// A capture as a file of its own (little-endian words); the reader checks every count
// and index against the file's length and the capture's own lists.
bool WriteGlFrameCapture(const std::string& path, const GlFrameCapture& capture,
                         std::string* error);
bool ReadGlFrameCapture(const std::string& path, GlFrameCapture* capture, std::string* error);

} // namespace plat

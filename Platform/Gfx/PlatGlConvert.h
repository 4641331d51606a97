#pragma once
// Direct3D's conventions turned into OpenGL's, as pure arithmetic so that each rule is
// tested on its own. Matrices are 16 floats; a Direct3D row-vector matrix read column by
// column is the same transform for OpenGL's column vectors, so most pass unchanged.
#include "Platform/Gfx/PlatD3D.h"

namespace plat::gl {

// Row-vector product out = a * b (apply a, then b); out may alias either.
void Multiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX* out);

// The back buffer is drawn y-down: its first row is the top of the picture, so OpenGL's
// rule for pixels on an edge (bottom-left in its y-up window) becomes Direct3D's top-left.

// The projection for OpenGL: y flipped for the y-down back buffer, Direct3D's clip depth
// 0..1 made -1..1, and the picture moved by half a pixel right and down, because Direct3D 8
// samples pixels at their integer coordinates where OpenGL samples at their centres.
// vpWidth and vpHeight are the viewport's.
D3DMATRIX Projection(const D3DMATRIX& projection, uint32_t vpWidth, uint32_t vpHeight);

// The texture matrix for two texture coordinates. Direct3D extends (u, v) to (u, v, 1, 0),
// so its translation sits in row 3; OpenGL extends to (s, t, 0, 1) and divides by q, so the
// translation moves to row 4 and q is kept at 1. Disabled transforms give the identity.
D3DMATRIX TextureMatrix(const D3DMATRIX& texture, uint32_t transformFlags);

// OpenGL's light position: a directional light shines along its direction, OpenGL's
// "position" points towards the light (w 0); other lights are at their position (w 1).
void LightPosition(const D3DLIGHT8& light, float out[4]);

// A rectangle of the y-down back buffer as OpenGL's x, y, width, height.
struct Viewport {
    int32_t x, y, width, height;
};
Viewport ViewportRect(const D3DVIEWPORT8& viewport);
// A Direct3D rectangle (right and bottom exclusive) as an OpenGL scissor box.
Viewport ScissorRect(const D3DRECT& rect);

// Culling: Direct3D names the winding that is removed, as seen on the screen. The y-down
// back buffer mirrors the picture in OpenGL's window, so the seen winding is reversed there.
struct Cull {
    bool enable;
    bool frontIsClockwise; // glFrontFace(GL_CW); the back faces are culled
};
Cull CullMode(uint32_t d3dCull);
// The game mirrors models with a negative scale and expects them drawn: a world matrix
// that turns space inside out reverses the winding its triangles are seen with.
bool IsMirrored(const D3DMATRIX& world);
// Scaled models keep their lighting: their normals are renormalised when the world matrix
// is not a rotation.
bool IsScaling(const D3DMATRIX& world);

// A Direct3D texture format as OpenGL's internal format and the format and type its texels
// are given in (GL enumerants); false for a format OpenGL is not given here.
struct TexelFormat {
    int32_t internal;
    uint32_t format, type;
};
bool TexelFormatOf(uint32_t d3dFormat, TexelFormat* out);

// A Direct3D colour (ARGB) as four floats r, g, b, a.
void ColorFloats(D3DCOLOR color, float out[4]);

// Whether Present may wait for the display, as Direct3D's full-screen Present did: only in
// full screen on a display of 60 Hz (drivers give 59.94 Hz as 59 or 60), whose rate is the
// game's. A window, or another rate, is paced by the graphic manager.
bool WantsDisplayWait(bool windowed, int refreshHz);

// Whether a swap holds the thread that makes it for the copy into the window, told by the
// renderer's name: a software rasteriser's swap under X puts the whole frame into the
// window before it returns (a frame's time at full screen), where a hardware driver queues
// the swap and returns. Only the first is given a swap thread.
bool SwapCopiesTheFrame(const char* renderer);

// Where a picture of srcWidth x srcHeight is drawn in a window of dstWidth x dstHeight
// (y up as OpenGL has it): as large as fits, the same scale across and down, centred. A
// window of the picture's shape is filled exactly.
Viewport FitPicture(uint32_t srcWidth, uint32_t srcHeight, int32_t dstWidth, int32_t dstHeight);

} // namespace plat::gl

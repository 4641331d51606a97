/*
 * Small stateless conversions between Direct3D and OpenGL conventions: matrices, lights,
 * rectangles, culling, colours and texel formats, along with a few rules about presenting. Results
 * depend on the arguments alone and no GL function is called, so they work without a context.
 * Projection builds on Multiply; the others stand alone.
 */
#include "Platform/Gfx/PlatGlConvert.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace plat::gl {

void Multiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX* out) {
    // Collected in a local: writing straight to out would overwrite entries still to be read when
    // out is a or b.
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    *out = r;
}

// Multiplies the remap in after the projection, so it acts on clip coordinates. Adding w / width
// gives 1 / width after the divide: at width 800 that is 1/800 of a half-width of 400 pixels, half
// a pixel.
D3DMATRIX Projection(const D3DMATRIX& projection, uint32_t vpWidth, uint32_t vpHeight) {
    // (x, y, z, w) -> (x + w / width, -y + w / height, 2z - w, w)
    D3DMATRIX remap = {{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 2, 0}, {0, 0, -1, 1}}};
    // An empty viewport gets no shift instead of a division by zero.
    remap.m[3][0] = vpWidth ? 1.0f / float(vpWidth) : 0.0f;
    remap.m[3][1] = vpHeight ? 1.0f / float(vpHeight) : 0.0f;
    D3DMATRIX out;
    Multiply(projection, remap, &out);
    return out;
}

D3DMATRIX TextureMatrix(const D3DMATRIX& t, uint32_t flags) {
    D3DMATRIX out = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // Only the low byte is compared, so flag bits above it do not keep a disabled transform from
    // giving the identity.
    if ((flags & 0xFF) == D3DTTFF_DISABLE) return out;
    // With scale 2 and translation 0.5, s = 0.25 gives 0.25 * 2 + 1 * 0.5 = 1. The zero row is
    // never felt, as the third coordinate comes in as 0.
    out = {{{t.m[0][0], t.m[0][1], 0, 0},
            {t.m[1][0], t.m[1][1], 0, 0},
            {0, 0, 0, 0},
            {t.m[2][0], t.m[2][1], 0, 1}}};
    return out;
}

void LightPosition(const D3DLIGHT8& light, float out[4]) {
    if (light.Type == D3DLIGHT_DIRECTIONAL) {
        out[0] = -light.Direction.x;
        out[1] = -light.Direction.y;
        out[2] = -light.Direction.z;
        // With w 0 the translation of the model-view matrix drops out and only its rotation acts
        // on the direction.
        out[3] = 0.0f;
    } else {
        out[0] = light.Position.x;
        out[1] = light.Position.y;
        out[2] = light.Position.z;
        out[3] = 1.0f;
    }
}

Viewport ViewportRect(const D3DVIEWPORT8& vp) {
    return {int32_t(vp.X), int32_t(vp.Y), int32_t(vp.Width), int32_t(vp.Height)};
}

// An inverted rectangle becomes an empty box, since glScissor rejects negative sizes. Corners (10,
// 20) and (110, 70) give 10, 20, 100, 50.
Viewport ScissorRect(const D3DRECT& r) {
    return {r.x1, r.y1, std::max(0, r.x2 - r.x1), std::max(0, r.y2 - r.y1)};
}

Cull CullMode(uint32_t d3dCull) {
    // Seen clockwise on the screen is counter-clockwise in the mirrored window.
    if (d3dCull == D3DCULL_CW) return {true, true};
    if (d3dCull == D3DCULL_CCW) return {true, false};
    // Any other value draws both sides, and the winding then carries no meaning.
    return {false, false};
}

// The sign of the upper 3x3 determinant: a scale of (-1, 1, 1) gives -1 and is mirrored, (-1, -1,
// 1) gives 1 and is not. Translation plays no part.
bool IsMirrored(const D3DMATRIX& w) {
    const float det = w.m[0][0] * (w.m[1][1] * w.m[2][2] - w.m[1][2] * w.m[2][1]) -
                      w.m[0][1] * (w.m[1][0] * w.m[2][2] - w.m[1][2] * w.m[2][0]) +
                      w.m[0][2] * (w.m[1][0] * w.m[2][1] - w.m[1][1] * w.m[2][0]);
    return det < 0.0f;
}

// Checks the squared length of each axis row, with a tolerance for rounding: a scale of 1.01 gives
// 1.0201 and counts, 1.0001 gives about 1.0002 and does not.
bool IsScaling(const D3DMATRIX& w) {
    for (int r = 0; r < 3; ++r) {
        const float len2 = w.m[r][0] * w.m[r][0] + w.m[r][1] * w.m[r][1] + w.m[r][2] * w.m[r][2];
        if (std::fabs(len2 - 1.0f) > 1e-3f) return true;
    }
    return false;
}

void ColorFloats(D3DCOLOR c, float out[4]) {
    out[0] = float((c >> 16) & 0xFF) / 255.0f;
    out[1] = float((c >> 8) & 0xFF) / 255.0f;
    out[2] = float(c & 0xFF) / 255.0f;
    out[3] = float(c >> 24) / 255.0f;
}

bool WantsDisplayWait(bool windowed, int refreshHz) {
    return !windowed && refreshHz >= 59 && refreshHz <= 61;
}

bool SwapCopiesTheFrame(const char* renderer) {
    // glGetString may return null; that counts as a hardware driver.
    if (!renderer) return false;
    const std::string_view name(renderer);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (name.find(soft) != std::string_view::npos) return true;
    return false;
}

Viewport FitPicture(uint32_t srcWidth, uint32_t srcHeight, int32_t dstWidth, int32_t dstHeight) {
    if (srcWidth == 0 || srcHeight == 0 || dstWidth <= 0 || dstHeight <= 0)
        return {0, 0, std::max(dstWidth, 0), std::max(dstHeight, 0)};
    // Compared as products, so a window of the picture's shape takes the whole window.
    const int64_t across = int64_t(dstWidth) * srcHeight, down = int64_t(dstHeight) * srcWidth;
    // An 800x600 picture in 1920x1080 compares 1152000 with 864000, so the width becomes 864000 /
    // 600 = 1440 with 240 left on each side. Adding half the divisor rounds to the nearest pixel.
    int32_t w = dstWidth, h = dstHeight;
    if (across > down)
        w = int32_t((down + srcHeight / 2) / srcHeight); // bars left and right
    else if (across < down)
        h = int32_t((across + srcWidth / 2) / srcWidth); // bars above and below
    return {(dstWidth - w) / 2, (dstHeight - h) / 2, w, h};
}

// The packed types describe whole words, matching Direct3D's layouts without reordering texels. On
// false, out is left untouched.
bool TexelFormatOf(uint32_t d3d, TexelFormat* out) {
    switch (d3d) {
    case D3DFMT_A8R8G8B8:
        *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
        return true;
    // An internal format without alpha makes the unused X bits irrelevant: sampling gives alpha 1.
    // The other X formats do the same.
    case D3DFMT_X8R8G8B8:
        *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
        return true;
    case D3DFMT_R5G6B5:
        *out = {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        return true;
    case D3DFMT_A1R5G5B5:
        *out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        return true;
    case D3DFMT_X1R5G5B5:
        *out = {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        return true;
    case D3DFMT_A4R4G4B4:
        *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        return true;
    case D3DFMT_X4R4G4B4:
        *out = {GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        return true;
    case D3DFMT_A8:
        *out = {GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE};
        return true;
    case D3DFMT_L8:
        *out = {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE};
        return true;
    default:
        return false;
    }
}

} // namespace plat::gl

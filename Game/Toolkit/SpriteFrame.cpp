/*
 * Prepares a texture cell for drawing by turning pixel rectangles into texture coordinates and
 * applying scale and flags once, in the constructor.
 */
#include "Game/Toolkit/SpriteFrame.h"

#include <cstring>

SpriteFrame::SpriteFrame(SRsc** slot, uint32_t index, const SVec2* textureSize,
                         const SVec2* pixelPos, const SVec2* pixelSize, const SVec2* off,
                         float scaleX, float scaleY, uint32_t angleWord, const SVec4* c,
                         uint32_t flags) {
    texture.slot = slot;
    texture.index = index;
    const float tw = textureSize->x, th = textureSize->y;
    const float px = pixelPos->x, py = pixelPos->y;
    const float pw = pixelSize->x, ph = pixelSize->y;
    offset = SVec2(off->x * scaleX, off->y * scaleY);
    size = SVec2(pw * scaleX, ph * scaleY);
    // For a 128-texel texture, px 32 and pw 32 give 0.25 and 63/128. Mirroring swaps these edges
    // and leaves size and offset alone.
    float uL = px / tw, uR = (px + pw - 1.0f) / tw;
    if (flags & 1) {
        const float t = uL;
        uL = uR;
        uR = t;
    }
    float vT = py / th, vB = (py + ph - 1.0f) / th;
    if (flags & 2) {
        const float t = vT;
        vT = vB;
        vB = t;
    }
    uv[0] = SVec2(uL, vT);
    uv[1] = SVec2(uR, vT);
    uv[2] = SVec2(uL, vB);
    uv[3] = SVec2(uR, vB);
    angle = angleWord;
    colour = SVec4(2.0f * c->x, 2.0f * c->y, 2.0f * c->z, 2.0f * c->w);
    blend = (flags & 0xC0) >> 2;
}

float SpriteFrame::Angle() const {
    float a;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules or converting
    // the integer's value.
    std::memcpy(&a, &angle, sizeof a);
    return a;
}

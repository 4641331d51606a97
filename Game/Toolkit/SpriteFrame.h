#pragma once
// Sprite frames: immutable descriptions of one rectangular cell of a texture prepared for
// drawing. Everything the drawing needs (normalised texture coordinates, scaled size and
// offset) is computed once, by the constructor; the game keeps its frames in static
// tables and strings them into animation lists (AnimCursor.h).
#include "Game/Toolkit/AnimCursor.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct SpriteFrame {
    SGpTexRef texture;
    SVec2 offset;   // pivot offset in screen units (scaled)
    SVec2 uv[4];    // top-left, top-right, bottom-left, bottom-right
    SVec2 size;     // screen units (scaled)
    uint32_t angle; // the bits of a float angle in turns, added to the request's rotation
    SVec4 colour;   // twice the colour given: vertex colours saturate at 1.0
    uint32_t blend; // bits 6 and 7 of the flags moved to bits 4 and 5 (not drawn)

    // Flags: bit 0 mirrors horizontally, bit 1 vertically, bits 6 and 7 the blend
    // selector. The far texel edges are the last texel's (px + pw - 1) / tw, from the
    // unscaled pixel size.
    SpriteFrame(SRsc** slot, uint32_t index, const SVec2* textureSize, const SVec2* pixelPos,
                const SVec2* pixelSize, const SVec2* offset, float scaleX, float scaleY,
                uint32_t angle, const SVec4* colour, uint32_t flags);

    // The angle word read as a float.
    float Angle() const;
};

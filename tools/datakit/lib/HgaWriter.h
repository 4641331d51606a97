#pragma once
// Writers of ".hga" animations and ".hgp" packs, field by field, little-endian.
#include "Game/hga/HgaAnim.h"

#include <cstdint>
#include <vector>

// A piece at natural size, unrotated, opaque white, over the texel rectangle
// (left, top)-(right, bottom) inclusive, centred at (offsetX, offsetY).
HgaPiece MakeHgaPiece(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t offsetX = 0,
                      int16_t offsetY = 0);

struct HgaFrameSpec {
    int16_t duration;
    std::vector<HgaPiece> pieces;
};

// "HGAN", the frame count, then each frame's piece count, duration and pieces.
std::vector<uint8_t> BuildHga(const std::vector<HgaFrameSpec>& frames);

// The items back to back from offset 0, then their offsets, the count and "HGAP".
std::vector<uint8_t> BuildHgp(const std::vector<std::vector<uint8_t>>& items);

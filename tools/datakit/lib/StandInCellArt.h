#pragma once
// Pictures of the textures whose cells the play screen's sprite tables cut at rectangles
// of our own choosing (the barrier and the bomb's debris sheets are drawn as what they are,
// below and by their style rows; these pictures of them serve the tests of cell cutting):
// each cell's rectangle
// holds a glowing spark, red at its left edge and blue at its right, with little green at
// its top and much at its bottom, on transparency, so the cells show what they are and
// which way they are mirrored.
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>

// Redraws img (texture index of the list) when the sprite tables cut cells from it; false
// (img untouched) for every other texture.
bool DrawStandInCellArt(const std::string& listName, uint32_t index, plat::Image* img);
// The colour a cell's stand-in shows at texel (dx, dy) of a w x h rectangle, before its
// opacity.
uint32_t StandInCellArtColour(uint32_t dx, uint32_t w, uint32_t dy, uint32_t h);
// The barrier's picture ("common/barrier") on the same cells: a white hexagonal shield,
// a soft rim and a bright arc that turns a step further each cell, nearly clear inside and
// transparent around, so that the barrier's colour tints it.
plat::Image StandInBarrierPicture(uint32_t width, uint32_t height);

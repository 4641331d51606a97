#pragma once
// Stand-in bitmap-font sheets: the printable ASCII characters drawn from a system face,
// white on transparent, into grids of equal cells as the bitmap-font text reads them
// (codes from the first code, left to right, rows of sheet width / cell width cells).
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>
#include <vector>

// One glyph grid in a texture: cells of cellW x cellH pixels from (0, 0), codes
// firstCode to firstCode + count - 1, columns = the image width / cellW.
struct StandInFontGrid {
    uint32_t cellW, cellH;
    uint8_t firstCode, count;
};

// The two font atlases of "common/if": texture 0 (256 x 128) holds the 16 x 16 debug font,
// whose sheet cell is its top 256 x 64, texture 1 (256 x 256) the 32 x 32 font over the
// whole image; both from code 32, 95 characters. Rows the texture has no room for are
// left out (the 32 x 32 grid ends after code 95).
inline constexpr const char* kStandInFontList = "common/if";
struct StandInFontSheet {
    uint32_t width, height;
    StandInFontGrid grid;
};
inline constexpr StandInFontSheet kStandInFontSheets[] = {
    {256, 128, {16, 16, 32, 95}},
    {256, 256, {32, 32, 32, 95}},
};

// Draws the grid's characters into img (which keeps its size and other pixels), each
// glyph centred in its cell and kept one pixel inside it so that neighbours never bleed
// into each other. Cells are cleared to transparent white first. false when no font face
// can be had.
bool DrawStandInFontGrid(plat::Image* img, const StandInFontGrid& grid);

// The picture of one sheet: transparent, with its grid drawn; empty when no face.
plat::Image StandInFontSheetPicture(const StandInFontSheet& sheet);

// Writes the font atlases; 0, or -1 (with a message) when no face or a file fails.
int32_t WriteStandInFontSheets(const std::string& dataRoot);

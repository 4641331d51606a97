#pragma once
// A sprite font as a text label reads it: its glyph cells, its character map from the
// first code, how many entries the map has, and the glyph shown for a character the map
// does not reach.
#include <cstdint>

struct SGpCell;

struct SpriteFont {
    const SGpCell* glyphs;
    const uint8_t* charMap;
    uint8_t firstCode;
    int32_t mapEntries;
    int32_t fallback; // glyph index, or -1: such characters make no quad
};

#pragma once
// Stand-in cut-out animations: every ".hga" file and ".hgp" pack the game loads, with
// placeholder pieces cut from the first texels of their screens' textures.
#include <cstdint>
#include <string>
#include <vector>

// Two frames of 8 game frames, one 64 x 32 piece each, from texel row (variant mod 4) x 32.
std::vector<uint8_t> StandInEffectAnimation(int32_t variant);
// One frame of one piece: the whole width x height texture at percent of its size.
std::vector<uint8_t> StandInWholeTextureAnimation(int16_t width, int16_t height, int16_t percent);

// Writes them under "<dataRoot>/Root/" (dataRoot is the Data folder), making folders as
// needed. 0, or -1 when a file cannot be written.
int32_t WriteStandInAnimations(const std::string& dataRoot);
// "\module\nentry": 56 items drawn from the name-entry glyph cells.
std::vector<uint8_t> StandInNameEntryPack();

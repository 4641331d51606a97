#pragma once
// Stand-in pictures of the title screen drawn from the title's own tables, written
// over the placeholder textures: the nine title pictures (scenes of the stage: a sky in a
// hue of their own over the ground, the craft climbing over it), the title's band and its
// caption sheet, whose captions are lettered plates at the rectangles the title cuts them
// from.
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>

// Title picture index 0..8 ("Title/k3_i_t02" .. "Title/k3_i_t10"), 512 x 1024.
plat::Image StandInTitlePicture(int32_t index);
// "common/k3_i02": the band over the title picture.
plat::Image StandInTitleBandPicture();
// "common/k3_i03": the title's captions.
plat::Image StandInTitleCaptionPicture();

// Whether the list is one of those above.
bool StandInTitleArtWrites(const std::string& listName);

// Writes every picture above into its list under "<dataRoot>/Root"; 0, or -1 when a file
// cannot be written.
int32_t WriteStandInTitleArt(const std::string& dataRoot);

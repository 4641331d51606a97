#pragma once
// Stand-in pictures of the still screens and the boot loading caption: the boot notice's
// lines of a trial notice, the engine's logo (Vrek), the game's signature (VEL3), the trial
// notice after the stage, and the "NOW LOADING" caption; each drawn in the part of its
// texture the screen shows (Notice and the signature 480 x 640 texels 1:1, the logo and the
// trial notice 384 x 512 texels stretched to the screen, the caption in the top of the
// 208 x 60 texels its quad takes, above the loading bar's row).
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>

// The picture of still image `listName` at that size into out; false when the list is none.
bool StandInStillPicture(const std::string& listName, uint32_t width, uint32_t height,
                         plat::Image* out);

#pragma once
// Stand-in pictures of the talk scenes, by their resource names under "face/" and
// "dialog/": a face is its speaker's bust in the speaker's colours with nothing around the
// figure (alpha 0), so the play field shows beside it; a pair picture two busts side by
// side; an ending background the speaker before a landscape; a page its lines of text in
// white on nothing, as the page quad expects.
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>

// The picture of a talk image of that size into out; false when the list is no talk picture.
bool StandInTalkArtPicture(const std::string& listName, uint32_t width, uint32_t height,
                           plat::Image* out);

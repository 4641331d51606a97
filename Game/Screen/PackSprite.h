#pragma once
// Animated sprites of the result screens: an item of an 'HGP' pack parsed into an
// animation and played by a request of a sprite batch on an image.
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"

#include <cstdint>

class SRsc;

// Parses item `item` of the pack into anim; an absent pack or item leaves it empty.
void ParsePackItem(SRsc* pack, int32_t item, HgaAnim& anim);
// A looping sprite of anim on texture 0 of image (of the given size in texels), white, at
// (x, y); null when the pool is exhausted.
HgaSprite* NewPackSprite(SpriteBatchRenderer& batch, SRsc* image, float textureW, float textureH,
                         HgaAnim& anim, float x, float y);
// Deletes the request when set and clears the pointer.
void ReleasePackSprite(HgaSprite*& sprite);

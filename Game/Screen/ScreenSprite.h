#pragma once
// Sprite requests that a screen takes from one of the Game's sprite batches and returns
// itself. A request the pool cannot supply is null, and every helper skips it.
#include "Vrek/Graphic/SGpSpriteBatch.h"

// A request at (x, y), unrotated, scale 1, white with opacity alpha, showing cell.
PrimEntryA* TakeScreenSprite(SGpSpriteBatch& batch, float x, float y, const SGpCell* cell,
                             float alpha);
// Returns the request to its pool and clears the pointer.
void ReturnScreenSprite(PrimEntryA*& sprite);

inline void SetSpriteAlpha(PrimEntryA* sprite, float alpha) {
    if (sprite) sprite->colour.w = alpha;
}
inline void SetSpriteX(PrimEntryA* sprite, float x) {
    if (sprite) sprite->position.x = x;
}

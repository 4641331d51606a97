/*
 * Gives a new sprite request a complete set of starting values, so a screen afterwards changes
 * only what it animates.
 */
#include "Game/Screen/ScreenSprite.h"

#include "Game/Core/OwnedPtr.h"

PrimEntryA* TakeScreenSprite(SGpSpriteBatch& batch, float x, float y, const SGpCell* cell,
                             float alpha) {
    PrimEntryA* s = batch.AddRequest();
    if (!s) return nullptr;
    s->position = SVec4(x, y, 0.0f, 0.0f);
    s->rotation = 0.0f;
    s->scale = SVec2(1.0f, 1.0f);
    s->colour = SVec4(1.0f, 1.0f, 1.0f, alpha);
    // Only the pointer is stored, so the cell must outlive the request.
    s->cell = cell;
    s->billboard = 0;
    return s;
}

void ReturnScreenSprite(PrimEntryA*& sprite) {
    DeleteOwned(sprite);
}

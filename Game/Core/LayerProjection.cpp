/*
 * Scales a point's x and y by its layer's depth: with d = 500, z = 500 halves them.
 */
#include "Game/Core/LayerProjection.h"

#include "Game/Core/Game.h"

SVec4* ProjectPerspective(int32_t priority, const SVec4* point, SVec4* out) {
    const Game* game = Game::Instance();
    const float d = game->LayerDepth(priority);
    const float k = d / (d + point->z);
    // Both products are taken before out is written, so out may be point itself.
    const float x = k * point->x, y = k * point->y;
    out->x = x;
    out->y = y;
    out->z = 0.0f;
    return out;
}

#pragma once
// The pooled 2D effects of VARO's bomb, owned by the player (his cancels remove them):
// sparks that close in on him, shards flying out of the blast and the flash quads. The
// sparks and shards write ribbons into the bomb's ribbon primitive, the flash quads
// quads into its quad primitive. Every random draw is made whether or not the effect
// manager has room, so the generator stays in step.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class Player;
class SGpObj_Prim;

// A spark that starts length out from the player and follows him in at speed.
void SpawnVaroSpark(Player* player, SGpObj_Prim* ribbon, float length, float speed);
// A shard from the player's position outwards, slowing, shrinking and fading over life.
void SpawnVaroShard(Player* player, SGpObj_Prim* ribbon, float length, float speed, int32_t life);
// 40 / step quads round the centre, flying out for 60 frames.
void VaroFlashBurst(Player* player, SGpObj_Prim* quads, const SVec4& centre, int32_t step);

// A colour word of the ribbon points: r, g, b, opacity from the low byte up.
inline constexpr uint32_t RibbonColour(int32_t r, int32_t g, int32_t b, int32_t a) {
    return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16 |
           uint32_t(a & 0xFF) << 24;
}

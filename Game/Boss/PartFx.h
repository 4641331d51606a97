#pragma once
// The explosions of the mid-boss and its parts, made of the effect manager's pooled
// sprites and streaks. They keep no state; the number and order of their random draws
// are part of what replays reproduce.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

namespace PartFx {

// A flash and count smoke puffs, and a pad rumble.
void Explosion(const SVec4* position, int32_t count);
// A rising fireball of scale s.
void Fireball(const SVec4* position, float s);
// A streak from position + offset, within spread degrees of straight down.
void Streak(const SVec4* position, const SVec4* offset, float spread, float range, bool freeze);
// Now and then a streak flying off to one side; kind 0 small, 1 large.
void Sparks(int32_t kind, const SVec4* position);
// A broken part's fire: a fireball every tenth play frame, sparks every call.
void Burn(int32_t kind, const SVec4* position);
// The same two, the fireball slower and fading out over its life; nothing calls them.
void FireballFade(const SVec4* position, float s);
void BurnFade(int32_t kind, const SVec4* position);

} // namespace PartFx

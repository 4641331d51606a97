#pragma once
// The rest of the voice player's module surface: two entry points with nothing to do, a
// module word (1 at start) and two 16.16 module scales (65536, that is 1.0, at start).
// The setters store their value and nothing in the player reads it back.
#include <cstdint>

inline constexpr int32_t kSoundModuleScales = 2;

void SoundEmptyEntryA();
void SoundEmptyEntryB();
void SoundSetModuleWord(int32_t word);
// which 0 or 1 picks the scale; any other does nothing.
void SoundSetModuleScale(int32_t which, int32_t scale);

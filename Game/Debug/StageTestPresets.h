#pragma once
// Five effect compositions of the effect burst stage, made through the effect manager
// at a point; nothing in the test fires them. Where no animation is named they play the
// play screen's 32-frame effect animation the bursts use. Every random number is drawn in
// the order of its use before the spawn that takes it, so a spawn refused for a full pool
// still draws its numbers.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class EfxMan;

namespace stagetest {

inline constexpr int32_t kSparkCount = 20;
inline constexpr int32_t kSmokeCount = 32;
inline constexpr int32_t kStreakVariant = 1;

// Twenty white sparks flying out fast in random directions (also in depth), stretched
// along their flight, slowing by 0.98 a frame; each holds for 120 to 150 frames, then
// fades over 25.
void SparkBurst(EfxMan& efx, const SVec4& origin);
// A large sprite and 32 smoke sprites of a grey between 0.2 and 0.75, each from a random
// frame of the animation, pushed out and slowing by 0.95 a frame; each holds for 30 to 75
// frames, then fades over 30.
void SmokeBurst(EfxMan& efx, const SVec4& position);
// One sprite thrown up that sinks back as its push dies away (velocity (0, -5), drift
// (0, 5), damping 0.98), living one pass of the animation.
void Flash(EfxMan& efx, const SVec4& position);
// Two streaks of variant 1 and width 0.8 living 100 to 140 frames, towards 0.125 and 0.375
// turns, each turned by up to 35 degrees either way, starting one step out.
void StreakPair(EfxMan& efx, const SVec4& position);
// One large sprite of scale 2.7 to 3.1, randomly turned, living one pass of the animation.
void LargeSprite(EfxMan& efx, const SVec4& position);

} // namespace stagetest

/*
 * Builds each burst from random draws, then hands the effect manager one descriptor per sprite or
 * streak. Angles are in turns, so a plain RandUnit draw covers the whole circle, and Heading makes
 * a flat velocity from an angle and a speed. Reordering the draws changes which number each value
 * gets.
 */
#include "Game/Debug/StageTestPresets.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace stagetest {

namespace {

const SGpFrameEntry* const kAnimation = ExplosionSeqE01;

// (cos, sin) of a direction in turns times a speed, flat.
SVec4 Heading(float angle, float speed) {
    return SVec4(CosTurn(angle) * speed, SinTurn(angle) * speed, 0.0f, 0.0f);
}

} // namespace

void SparkBurst(EfxMan& efx, const SVec4& origin) {
    for (int32_t i = 0; i < kSparkCount; ++i) {
        // Shared by the velocity and the sprite's rotation. A heading of 0.25 turn gives rotation
        // 0, as the sprite's y axis then already lies along the flight.
        const float angle = RandUnit();
        const float speed = RandUnit() * 10.0f + 9.5f;
        SVec4 velocity = Heading(angle, speed);
        velocity.z = RandSigned() * speed;
        const float scaleX = RandUnit() + 0.3f;
        // At least 1 more than scaleX, so a spark is never square: two draws of 0.5 give 0.8 by
        // 4.3.
        const float scaleY = scaleX + RandUnit() * 5.0f + 1.0f;
        const int32_t hold = static_cast<int32_t>(RandUnit() * 30.0f + 120.0f);
        // The long (y) axis turned onto the flight line.
        efx.SpawnSprite({.priority = kPrioFieldAdd,
                         .position = &origin,
                         .frames = kAnimation,
                         .colourFrames = hold,
                         .fadeFrames = 25,
                         .rotation = angle - 0.25f,
                         .scaleX = scaleX,
                         .scaleY = scaleY,
                         .velocity = &velocity,
                         .damping = 0.98f});
    }
}

void SmokeBurst(EfxMan& efx, const SVec4& position) {
    // Takes its two random numbers ahead of the loop, so moving this call would shift the smoke's
    // draws.
    LargeSprite(efx, position);
    for (int32_t i = 0; i < kSmokeCount; ++i) {
        // One draw feeds all three channels, which keeps the colour neutral; a draw of 0.5 gives
        // 0.475.
        const float g = RandUnit() * 0.55f + 0.2f;
        const SVec4 grey(g, g, g, 1.0f);
        const SVec4 velocity = Heading(RandUnit(), RandUnit() * 3.0f + 1.0f);
        const float scale = RandUnit() * 0.5f + 1.0f;
        const float rotation = RandUnit();
        const int32_t hold = static_cast<int32_t>(RandUnit() * 45.0f + 30.0f);
        efx.SpawnSpriteRandomPhase({.priority = kPrioNear,
                                    .position = &position,
                                    .frames = kAnimation,
                                    .startColour = &grey,
                                    .endColour = &grey,
                                    .colourFrames = hold,
                                    .fadeFrames = 30,
                                    .rotation = rotation,
                                    .scaleX = scale,
                                    .scaleY = scale,
                                    .velocity = &velocity,
                                    .damping = 0.95f});
    }
}

void Flash(EfxMan& efx, const SVec4& position) {
    const float scale = RandUnit() + 1.0f;
    // At 0.98 a frame the push of 5 is down to about 2.5 after 34 frames, which leaves the
    // opposite drift the stronger.
    const SVec4 velocity(0.0f, -5.0f, 0.0f, 0.0f), drift(0.0f, 5.0f, 0.0f, 0.0f);
    efx.SpawnSprite({.priority = kPrioFieldBlend,
                     .position = &position,
                     .frames = kAnimation,
                     .scaleX = scale,
                     .scaleY = scale,
                     .drift = &drift,
                     .velocity = &velocity,
                     .damping = 0.98f});
}

void StreakPair(EfxMan& efx, const SVec4& position) {
    // The aims are 45 and 135 degrees. Turned by at most 35, the streaks stay within 10 to 80 and
    // 100 to 170 degrees, so they never cross.
    for (const float aim : {0.125f, 0.375f}) {
        const float angle = aim + RandSigned() * 0.19444445f;
        const SVec4 velocity = Heading(angle, RandUnit() * 3.0f + 2.0f);
        const int32_t life = static_cast<int32_t>(RandUnit() * 40.0f + 100.0f);
        // A copy, so that the second streak also starts from the caller's point.
        SVec4 start = position;
        start.AddXYZ(velocity);
        efx.SpawnStreak({.cell = kStreakVariant,
                         .position = &start,
                         .velocity = &velocity,
                         .life = life,
                         .width = 0.8f});
    }
}

// SmokeBurst uses this as its core, so a change of scale shows there too.
void LargeSprite(EfxMan& efx, const SVec4& position) {
    const float scale = RandUnit() * 0.4f + 2.7f;
    const float rotation = RandUnit();
    efx.SpawnSprite({.priority = kPrioFieldBlend,
                     .position = &position,
                     .frames = kAnimation,
                     .rotation = rotation,
                     .scaleX = scale,
                     .scaleY = scale});
}

} // namespace stagetest

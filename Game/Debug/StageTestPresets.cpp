#include "Game/Debug/StageTestPresets.h"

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
        const float angle = RandUnit();
        const float speed = RandUnit() * 10.0f + 9.5f;
        SVec4 velocity = Heading(angle, speed);
        velocity.z = RandSigned() * speed;
        const float scaleX = RandUnit() + 0.3f;
        const float scaleY = scaleX + RandUnit() * 5.0f + 1.0f;
        const int32_t hold = static_cast<int32_t>(RandUnit() * 30.0f + 120.0f);
        // The long (y) axis turned onto the flight line.
        efx.SpawnSprite(kSparkPriority, &origin, kAnimation, nullptr, nullptr, hold, 25,
                        angle - 0.25f, scaleX, scaleY, nullptr, &velocity, 0.98f, 0.0f, false, -1);
    }
}

void SmokeBurst(EfxMan& efx, const SVec4& position) {
    LargeSprite(efx, position);
    for (int32_t i = 0; i < kSmokeCount; ++i) {
        const float g = RandUnit() * 0.55f + 0.2f;
        const SVec4 grey(g, g, g, 1.0f);
        const SVec4 velocity = Heading(RandUnit(), RandUnit() * 3.0f + 1.0f);
        const float scale = RandUnit() * 0.5f + 1.0f;
        const float rotation = RandUnit();
        const int32_t hold = static_cast<int32_t>(RandUnit() * 45.0f + 30.0f);
        efx.SpawnSpriteRandomPhase(kSmokePriority, &position, kAnimation, &grey, &grey, hold, 30,
                                   rotation, scale, scale, nullptr, &velocity, 0.95f, 0.0f, false,
                                   -1);
    }
}

void Flash(EfxMan& efx, const SVec4& position) {
    const float scale = RandUnit() + 1.0f;
    const SVec4 velocity(0.0f, -5.0f, 0.0f, 0.0f), drift(0.0f, 5.0f, 0.0f, 0.0f);
    efx.SpawnSprite(kLargePriority, &position, kAnimation, nullptr, nullptr, 0, 0, 0.0f, scale,
                    scale, &drift, &velocity, 0.98f, 0.0f, false, -1);
}

void StreakPair(EfxMan& efx, const SVec4& position) {
    for (const float aim : {0.125f, 0.375f}) {
        const float angle = aim + RandSigned() * 0.19444445f;
        const SVec4 velocity = Heading(angle, RandUnit() * 3.0f + 2.0f);
        const int32_t life = static_cast<int32_t>(RandUnit() * 40.0f + 100.0f);
        SVec4 start = position;
        start.AddXYZ(velocity);
        efx.SpawnStreak(kStreakVariant, &start, &velocity, life, 0.8f, -1, false);
    }
}

void LargeSprite(EfxMan& efx, const SVec4& position) {
    const float scale = RandUnit() * 0.4f + 2.7f;
    const float rotation = RandUnit();
    efx.SpawnSprite(kLargePriority, &position, kAnimation, nullptr, nullptr, 0, 0, rotation, scale,
                    scale, nullptr, nullptr, 0.0f, 0.0f, false, -1);
}

} // namespace stagetest

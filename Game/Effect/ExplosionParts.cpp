/*
 * Fills spawn records for the effect manager, one for each flash, smoke, streak or puff. Streaks
 * and Puffs draw an angle and a speed for each particle and hand them to Streak or Puff, which
 * draw the rest, so the draws of one particle stay together in the random stream. Moving, adding
 * or removing a draw shifts every number drawn after it. Tilt and InPlane stand apart: the one
 * builds a randomly tilted matrix, the other turns an offset into the plane of such a matrix.
 */
#include "Game/Effect/ExplosionParts.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace explosion {

namespace {

const SVec4 kDriftUp(0.0f, 0.5f, 0.0f, 0.0f);

} // namespace

void Parts::Flash(const SVec4& q, float size, const SVec4* velocity) const {
    m_efx.SpawnEmitted({.priority = kPrioFieldAdd,
                        .position = &q,
                        .preset = &PresetBurst,
                        .rotation = m_rho,
                        .scaleX = size,
                        .scaleY = size,
                        .drift = &kDriftUp,
                        .velocity = velocity});
}

// Uses the same rotation as Flash, so a flash and its smoke spawned from one Parts are turned
// alike. A null drift in the record stands for no drift.
void Parts::Smoke(const SVec4& q, float size, const SVec4* velocity, bool drift) const {
    m_efx.SpawnEmitted({.priority = kPrioNearBack,
                        .position = &q,
                        .preset = &PresetBurstSmoke,
                        .rotation = m_rho,
                        .scaleX = size,
                        .scaleY = size,
                        .drift = drift ? &kDriftUp : nullptr,
                        .velocity = velocity});
}

void Parts::Streak(const SVec4& q, float a, float speed, float lifeSpan, int32_t lifeBase,
                   bool stepOut) const {
    const float z = 2.0f * RandSigned();
    const SVec4 v(CosTurn(a) * speed, SinTurn(a) * speed, z, 0.0f);
    // The fraction is cut off before the base is added: a draw of 0.37 with lifeSpan 20 and
    // lifeBase 10 gives trunc(7.4) + 10 = 17.
    const int32_t life = int32_t(RandUnit() * lifeSpan) + lifeBase;
    // One whole velocity step, z included, is added to the start; Offset keeps the w of q.
    const SVec4 from = stepOut ? Offset(q, v.x, v.y, v.z) : q;
    m_efx.SpawnStreak({.cell = 1, .position = &from, .velocity = &v, .life = life, .width = 0.8f});
}

void Parts::Puff(const SVec4& q, float speed, float a, float sizeSpan, float sizeBase,
                 float damping) const {
    const SVec4 dark(0.2f, 0.2f, 0.2f, 1.0f), light(0.75f, 0.75f, 0.75f, 1.0f);
    const float z = RandSigned() * 24.0f;
    const float c = CosTurn(a), s = SinTurn(a);
    const SVec4 velocity(c * speed, s * speed, z, 0.0f);
    // The drift follows the direction of the throw but not its speed, with 0.25 added to y: a puff
    // thrown straight down (a = 0.75) drifts by -0.5 + 0.25 = -0.25, one thrown straight up by
    // 0.75.
    const SVec4 drift(c * 0.5f, s * 0.5f + 0.25f, 0.0f, 0.0f);
    const float size = RandUnit() * sizeSpan + sizeBase;
    const float rotation = RandUnit();
    // A draw of 0.5 gives trunc(22.5) + 30 = 52 frames from dark to light.
    const int32_t colourFrames = int32_t(RandUnit() * 45.0f) + 30;
    m_efx.SpawnSprite({.priority = kPrioNear,
                       .position = &q,
                       .frames = AnimSmoke,
                       .startColour = &dark,
                       .endColour = &light,
                       .colourFrames = colourFrames,
                       .fadeFrames = 30,
                       .rotation = rotation,
                       .scaleX = size,
                       .scaleY = size,
                       .drift = &drift,
                       .velocity = &velocity,
                       .damping = damping});
}

void Parts::Streaks(int32_t n, const SVec4& q, float speedSpan, float speedBase, float lifeSpan,
                    int32_t lifeBase) const {
    for (int32_t i = 0; i < n; ++i) {
        // Named locals fix the order, angle before speed; as arguments of one call the two draws
        // could be evaluated in either order.
        const float a = RandUnit();
        const float speed = RandUnit() * speedSpan + speedBase;
        Streak(q, a, speed, lifeSpan, lifeBase);
    }
}

void Parts::Puffs(int32_t n, const SVec4& q, float speedSpan, float speedBase, float speedScale,
                  float sizeSpan, float sizeBase) const {
    for (int32_t i = 0; i < n; ++i) {
        // Here the speed is drawn before the angle, the reverse of Streaks. The scale acts on base
        // and span alike: a draw of 0.5 with span 4, base 2 and scale 1.5 gives (2 + 2) x 1.5 = 6.
        const float speed = (RandUnit() * speedSpan + speedBase) * speedScale;
        const float a = RandUnit();
        Puff(q, speed, a, sizeSpan, sizeBase);
    }
}

SMatrix Tilt(const SVec4& p) {
    const float z = RandUnit();
    const float y = RandSigned() * 0.2f;
    const float x = RandSigned() * 0.2f;
    SMatrix m = SMatrix::FromPreset(1);
    m.PreRotateZXY(x, y, z);
    // Set after the rotation, so the matrix lands exactly on p whatever the turn was.
    m.SetTranslation(p.x, p.y, p.z);
    return m;
}

SVec4 InPlane(const SMatrix& m, float x, float y, float z) {
    SMatrix turn = m;
    // The input has w = 1 and would pick up the translation, so it is cleared, in a copy that
    // leaves m as it was.
    turn.SetTranslation(0.0f, 0.0f, 0.0f);
    SVec4 out;
    const SVec4 in(x, y, z, 1.0f);
    VecTransformPoint(&out, &in, &turn);
    out.w = 0.0f;
    return out;
}

} // namespace explosion

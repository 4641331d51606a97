// The particles of VARO's familiar: the beams and sparks of its summon, the sparkles of
// its release and each variant's burst where a strike lands. The random draws follow the
// order the values are listed in, whether or not a pool has room.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/QuatMatrix.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/VelnoVaro.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>

namespace {

// Spawns the familiar's particles and steps its quads. The spawners make their random draws, build
// the start values and pass them to S2PMan or EfxMan; a quad also gets a step function that moves,
// fades and resizes it by its age. QuadBlock and both steps share one layout, with the velocity in
// words 0-2 and the starting size in scale.w, so they must change together.
constexpr float kSpin = 1.0f / 120.0f;
constexpr float kDamping = 0.95f;

// The quad moves by its velocity (words 0-2), which then falls by fall in y and is damped.
void Fly(S2PQuadParams& q, float fall, float damping) {
    for (int32_t i = 0; i < 3; ++i)
        (&q.translation.x)[i] += q.WordFloat(i);
    // The fall comes off before the damping and is damped with the rest. With 0.14 and 0.97 the y
    // velocity settles near -4.53, where (-4.53 - 0.14) * 0.97 gives -4.53 again.
    q.SetWordFloat(1, q.WordFloat(1) - fall);
    for (int32_t i = 0; i < 3; ++i)
        q.SetWordFloat(i, q.WordFloat(i) * damping);
}

// Scale (size, size, size, size): w keeps the size the quad started with.
S2PQuadParams QuadBlock(float size, float roll, const SVec4& at, float vx, float vy, float vz) {
    S2PQuadParams q{};
    q.scale = SVec4(size, size, size, size);
    QuatFromAxisAngle(&q.rotation, 0.0f, 0.0f, 1.0f, roll);
    q.translation = at;
    q.colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    q.SetWordFloat(0, vx);
    q.SetWordFloat(1, vy);
    q.SetWordFloat(2, vz);
    return q;
}

// Leaves w alone. The steps work out each size from scale.w, so overwriting it would shrink the
// quad from its already reduced size and the loss would compound.
void SetScale(S2PQuadParams& q, float s) {
    q.scale.x = q.scale.y = q.scale.z = s;
}

void SummonSparkStep(S2PEffect* e) {
    S2PQuadParams& q = e->params.quad;
    Fly(q, 0.14f, 0.97f);
    const float life = float(e->life), age = float(e->age);
    // Alpha falls to nothing while the size falls only to half: at age 20 of a life of 40 they are
    // 0.5 and 0.75 of the start. The division needs a life above zero.
    q.colour.w = (life - age) / life;
    SetScale(q, (life - 0.5f * age) * q.scale.w / life);
}

// The roll (turns) lives in the effect's angle.
void HitQuadStep(S2PEffect* e) {
    S2PQuadParams& q = e->params.quad;
    Fly(q, 0.0f, kDamping);
    const float life = float(e->life), age = float(e->age);
    // The reverse of the summon spark: alpha falls only to 0.5 and the size goes to zero, so the
    // quad ends by shrinking away.
    q.colour.w = (life - 0.5f * age) / life;
    e->angle += 0.04f;
    // One subtraction is enough because a step adds only 0.04; a full turn takes 25 steps.
    if (e->angle > 1.0f) e->angle -= 1.0f;
    QuatFromAxisAngle(&q.rotation, 0.0f, 0.0f, 1.0f, e->angle);
    SetScale(q, (life - age) * q.scale.w / life);
}

// One glow-dot spark of a hit burst flying out along about a0; colour by one draw.
void HitSpark(const SVec4& p, float a0, float scale, SVec4 (*colour)(float)) {
    // The caller passes one a0 for the whole burst, so its sparks stray only a little from a
    // common direction: a signed draw of 0.5 turns this one by 0.05 turns, or 18 degrees.
    const float a = a0 + 0.1f * RandSigned();
    const float v = 5.0f + 7.0f * RandUnit();
    const float r = 5.0f + 5.0f * RandUnit();
    const float x = p.x + 10.0f * RandSigned() + r * CosTurn(a);
    const float y = p.y + 10.0f * RandSigned() + r * SinTurn(a);
    SVec4 start = colour(RandUnit());
    SVec4 end = start;
    end.w = 0.0f;
    const float rotation = RandUnit();
    const SVec4 at(x, y, 0.0f, 0.0f);
    const SVec4 drift(0.2f * CosTurn(a), 0.2f * SinTurn(a), 0.0f, 0.0f);
    const SVec4 velocity(v * CosTurn(a), v * SinTurn(a), 0.0f, 0.0f);
    if (EfxMan* efx = EfxMan::Instance())
        efx->SpawnSprite({.priority = kPrioNearAdd,
                          .position = &at,
                          .frames = VelnoVaroFrames,
                          .startColour = &start,
                          .endColour = &end,
                          .colourFrames = 80,
                          .fadeFrames = 1,
                          .rotation = rotation,
                          .scaleX = scale,
                          .scaleY = scale,
                          .drift = &drift,
                          .velocity = &velocity,
                          .damping = kDamping,
                          .spin = kSpin});
}

// White through yellow to red.
SVec4 WarmColour(float u) {
    // Expects u from 0 to 1. Blue runs out first, then green: 0.25 gives (1, 1, 0.5), 0.5 gives
    // (1, 1, 0) and 0.75 gives (1, 0.5, 0), so the two branches join without a jump.
    return u < 0.5f ? SVec4(1.0f, 1.0f, 2.0f * (0.5f - u), 1.0f)
                    : SVec4(1.0f, 2.0f * (1.0f - u), 0.0f, 1.0f);
}
// Blue-white.
SVec4 CoolColour(float u) {
    const float c = 0.8f * u;
    return SVec4(c, c, 1.0f, 1.0f);
}

} // namespace

void VelnoVaro::SpawnSummonBeam() {
    const float x = m_anchor.x + 60.0f * RandSigned();
    const float y = m_anchor.y + 40.0f - 20.0f * RandSigned();
    const float angle = -0.25f + 0.03f * RandSigned();
    const float speed = 3.0f + RandUnit();
    // The inner cast drops the fraction, so the life is a whole number held in a float: a draw of
    // 0.52 gives 50.4 and a life of 50.
    const auto life = static_cast<float>(static_cast<int32_t>(40.0f + 20.0f * RandUnit()));
    if (S2PMan* man = S2PMan::Instance())
        man->SpawnBeam(x, y, angle, speed, life, 3, EffectOwner());
}

void VelnoVaro::SpawnSummonSparks(int32_t n) {
    // Drawn once for the batch, so its sparks share one life; the draw is made even when n is 0.
    const auto life = static_cast<float>(static_cast<int32_t>(40.0f + 20.0f * RandUnit()));
    for (int32_t i = 0; i < n; ++i) {
        float dx = RandSigned(), dy = RandSigned(), dz = RandSigned();
        const float sq = dx * dx + dy * dy + dz * dz;
        // A zero vector would divide by zero below, so a very short one is replaced by the unit
        // vector along x. Nothing is drawn again, which keeps the number of draws per spark fixed.
        if (sq < 0.001f) {
            dx = 1.0f;
            dy = dz = 0.0f;
        } else {
            const float len = std::sqrt(sq);
            dx /= len;
            dy /= len;
            dz /= len;
        }
        const float size = 10.0f + 10.0f * RandUnit();
        const float roll = 0.74f + 0.02f * RandSigned();
        const float k = 1.0f + 1.5f * RandUnit();
        // Offset and velocity share the same proportions, 0.7 in x and y against 1 in z (3.5 is
        // 0.7 of 5), so a spark starts straight away from the centre. With direction (1, 0, 0) and
        // k at 2 it begins 3.5 out and moves 1.4 in its first step.
        const SVec4 at(m_position.x + 3.5f * dx, m_position.y + 50.0f + 3.5f * dy,
                       m_position.z + 5.0f * dz, 0.0f);
        const S2PQuadParams q = QuadBlock(size, roll, at, 0.7f * k * dx, 0.7f * k * dy, k * dz);
        if (S2PMan* man = S2PMan::Instance())
            man->SpawnQuad(&q, &m_sparkQuads, life, &SummonSparkStep, EffectOwner());
    }
}

void VelnoVaro::SpawnReleaseSparkles() {
    for (int32_t i = 0; i < 10; ++i) {
        const float s = 0.5f + 2.2f * RandUnit();
        const float v = 0.5f + RandUnit();
        const float dx = 30.0f * m_scaleX * RandSigned();
        const float dy = 70.0f * m_scaleY * RandSigned();
        // The side a sparkle starts on decides its way: velocity and drift both point away from
        // the centre in y, and an offset of exactly 0 counts as positive.
        const float sign = dy >= 0.0f ? 1.0f : -1.0f;
        const SVec4 at(m_position.x + dx, m_position.y + dy, 30.0f, 0.0f);
        const SVec4 velocity(0.0f, sign * v, 0.0f, 0.0f), drift(0.0f, sign * 0.2f, 0.0f, 0.0f);
        const SVec4 start(0.5f, 0.7f, 1.0f, 1.0f), end(0.0f, 0.0f, 0.0f, 0.0f);
        const auto frames = static_cast<int32_t>(30.0f + 30.0f * RandUnit());
        const float rotation = RandUnit();
        if (EfxMan* efx = EfxMan::Instance())
            efx->SpawnSprite({.priority = kPrioFieldGlow,
                              .position = &at,
                              .frames = VelnoVaroFrames,
                              .startColour = &start,
                              .endColour = &end,
                              .colourFrames = frames,
                              .fadeFrames = 1,
                              .rotation = rotation,
                              .scaleX = s,
                              .scaleY = s,
                              .drift = &drift,
                              .velocity = &velocity,
                              .damping = kDamping,
                              .spin = kSpin});
    }
}

void VelnoVaro0::SpawnHitEffect(const SVec4& p) {
    const float a0 = RandUnit();
    EfxMan* efx = EfxMan::Instance();
    for (int32_t i = 0; i < 10; ++i) {
        const float a = a0 + 0.1f * RandSigned();
        const float v = 8.0f + 6.0f * RandUnit();
        const float x = p.x + 16.0f * RandSigned(), y = p.y + 16.0f * RandSigned();
        const SVec4 at(x, y, p.z, 0.0f);
        const SVec4 velocity(v * CosTurn(a), v * SinTurn(a), 2.0f * RandSigned(), 0.0f);
        const auto life = static_cast<int32_t>(50.0f + 8.0f * RandUnit());
        // Only the spawn depends on the manager. The draws above run without it, so later random
        // values stay the same.
        if (efx)
            efx->SpawnStreak({.cell = 1,
                              .position = &at,
                              .velocity = &velocity,
                              .life = life,
                              .width = 0.5f,
                              .ownerId = 0});
    }
    for (int32_t i = 0; i < 5; ++i)
        HitSpark(p, a0, 0.4f + 0.8f * RandUnit(), &WarmColour);
}

void VelnoVaro1::SpawnHitEffect(const SVec4& p) {
    const float a0 = RandUnit();
    const float size = 20.0f + 10.0f * RandUnit();
    const float a = a0 + 0.1f * RandSigned();
    const float v = 8.0f + 6.0f * RandUnit();
    const float roll = RandUnit();
    const float x = p.x + 16.0f * RandSigned(), y = p.y + 16.0f * RandSigned();
    const float vz = 2.0f * RandSigned();
    const auto life = static_cast<float>(static_cast<int32_t>(50.0f + 8.0f * RandUnit()));
    const S2PQuadParams q =
        QuadBlock(size, roll, SVec4(x, y, p.z, 0.0f), v * CosTurn(a), v * SinTurn(a), vz);
    // HitQuadStep rebuilds the rotation from the effect's angle, so the roll is stored there as
    // well as in the block; otherwise the quad could jump to another roll on its first step.
    // SpawnQuad's result is tested because it may be null.
    if (S2PMan* man = S2PMan::Instance())
        if (S2PEffect* e = man->SpawnQuad(&q, &m_hitQuads, life, &HitQuadStep, EffectOwner()))
            e->angle = roll;
    // These take a0 and not the quad's own a, so they scatter around the burst's direction, not
    // around the quad's deviation from it.
    for (int32_t i = 0; i < 2; ++i)
        HitSpark(p, a0, 1.0f + 1.4f * RandUnit(), &CoolColour);
}

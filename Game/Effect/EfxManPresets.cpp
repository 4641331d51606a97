// The small enemies' three explosions. Every random number is drawn in the listed order
// before the spawn that uses it, so a spawn refused for a full pool still draws its
// numbers and the shared generator stays on the same stream.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/ExplosionParts.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

// Composes three explosions out of flash sprites, rings, sparks and smoke puffs, using only the
// manager's own spawn calls. The flashes and rings are spawned directly, while sparks and smoke go
// through two shared loops that take their ranges as span and base pairs, so a value is base plus
// draw times span. Requests carry pointers to locals, which have to live until the spawn returns.
// No result is checked: a refused spawn just leaves the explosion thinner.
constexpr SVec2 kSparkSize{1.0f, 1.0f};

// Takes only x, y and z of the point; its w does not reach the matrix.
SMatrix PlacedAt(const SVec4* p) {
    SMatrix m = SMatrix::FromPreset(1);
    m.SetTranslation(p->x, p->y, p->z);
    return m;
}

} // namespace

void EfxMan::ExplosionSparks(int32_t target, int32_t priority, float lifeSpan, float lifeBase,
                             float speedSpan, float speedBase, float scaleSpan, float scaleBase,
                             float opacity, const SVec4* position) {
    // Yellow to red at one opacity. Kind 1 blends the two over the spark's life, so both colours
    // are needed here.
    const SVec4 start(1.0f, 1.0f, 0.0f, opacity), end(1.0f, 0.0f, 0.0f, opacity);
    // Groups of one or two along one angle, so the count can overshoot the target by one.
    for (int32_t n = 0; n < target;) {
        const int32_t group = RandUnit() > 0.5f ? 2 : 1;
        // One angle serves the whole group; life, speed and scale are drawn per spark, so a pair
        // flies the same way but pulls apart.
        const float angle = RandUnit();
        for (int32_t k = 0; k < group; ++k) {
            // The cast drops the fraction: span 20, base 60 and a draw of 0.55 give int(71.0) = 71
            // updates, and a draw of 0.52 gives int(70.4) = 70.
            const int32_t life = int32_t(RandUnit() * lifeSpan + lifeBase);
            const float speed = RandUnit() * speedSpan + speedBase;
            const float scale = RandUnit() * scaleSpan + scaleBase;
            SpawnSpark({.priority = priority,
                        .kind = 1,
                        .position = position,
                        .frames = AnimSpark,
                        .size = &kSparkSize,
                        .startColour = &start,
                        .endColour = &end,
                        .angle = angle,
                        .speed = speed,
                        .life = life,
                        .scale = scale});
        }
        // Counts sparks asked for, not sparks made, so the loop ends even when the pool is full.
        n += group;
    }
}

void EfxMan::ExplosionSmoke(int32_t count, float speedSpan, float speedBase, float scaleBase,
                            float damping, const SVec4* position) {
    const explosion::Parts parts(*this, 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        // Drawn into locals because C++ leaves the order in which call arguments are evaluated
        // open; inside the call the two draws could swap.
        const float d = RandUnit() * speedSpan + speedBase;
        const float a = RandUnit();
        parts.Puff(*position, d, a, 0.3f, scaleBase, damping);
    }
}

void EfxMan::ExplodeSmall(const SVec4* p) {
    const float s = 1.5f + 0.2f * RandUnit();
    const float r = RandSigned();
    SpawnSprite({.priority = kPrioNearBlend1,
                 .position = p,
                 .frames = AnimFlash,
                 .rotation = r,
                 .scaleX = s,
                 .scaleY = s});
    // With draws of 0.5 a spark here lives 70 updates at speed 1.5 and scale 6.
    ExplosionSparks(20, kPrioNearGlow1, 20.0f, 60.0f, 2.0f, 0.5f, 8.0f, 2.0f, 0.9f, p);
    ExplosionSmoke(8, 3.0f, 2.0f, 0.15f, 0.9f, p);
}

void EfxMan::ExplodeMedium(const SVec4* p) {
    const float a0 = RandUnit();
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f), clear(0.0f, 0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < 3; ++i) {
        const float d = RandUnit() + 2.0f;
        // The flashes sit a third of a turn apart from a shared random start, each nudged by up to
        // an eighth of the signed draw. With a0 = 0.1 and a signed draw of 0.5, flash 1 points at
        // 0.1 + 0.333 + 0.0625 = 0.496 of a turn.
        const float a = a0 + float(i) / 3.0f + RandSigned() * 0.125f;
        const float c = CosTurn(a), sn = SinTurn(a);
        // Velocity is damped on each update but drift is not, so a flash bursts out and then
        // settles to 1.2 units per update. With d = 2.5 the first step is 2.5 * 0.9 + 1.2 = 3.45.
        const SVec4 velocity(c * d, sn * d, 0.0f, 0.0f);
        const SVec4 drift(c * 1.2f, sn * 1.2f, 0.0f, 0.0f);
        const float s = RandUnit() * 0.2f + 1.5f;
        const float r = RandSigned();
        // Lives 84 + 12 = 96 updates. The colour change already ends at opacity 0, so the fade
        // that follows runs from 0 to 0.
        SpawnSprite({.priority = kPrioNearBlend2,
                     .position = p,
                     .frames = AnimFlash,
                     .startColour = &white,
                     .endColour = &clear,
                     .colourFrames = 84,
                     .fadeFrames = 12,
                     .rotation = r,
                     .scaleX = s,
                     .scaleY = s,
                     .drift = &drift,
                     .velocity = &velocity,
                     .damping = 0.9f});
    }
    const float s = RandUnit() * 0.4f + 3.24f;
    const float r = RandSigned();
    SpawnSprite({.priority = kPrioNearBlend2,
                 .position = p,
                 .frames = AnimFlash,
                 .rotation = r,
                 .scaleX = s,
                 .scaleY = s});
    // May be a local because SpawnRing leaves the ring's followed pointer null; SpawnRingOnFrame
    // would keep this address after the function returns.
    const SMatrix at = PlacedAt(p);
    // The band is widest, 60 units, at age 30 of 60, and shades from clear at its inner edge to
    // white at its outer one.
    SpawnRing({.cell = 0,
               .easing = kRingEaseOut,
               .transform = &at,
               .endRadius = 180.0f,
               .endWidth = 60.0f,
               .innerColour = &clear,
               .outerColour = &white,
               .life = 60});
    ExplosionSparks(20, kPrioFieldGlow, 30.0f, 65.0f, 3.0f, 2.0f, 12.0f, 8.0f, 0.5f, p);
    ExplosionSmoke(32, 8.0f, 4.0f, 0.35f, 0.95f, p);
}

void EfxMan::ExplodeLarge(const SVec4* p) {
    const float a0 = RandUnit();
    // Six flashes thrown from a circle of radius 10 at depth 0, whatever p's depth.
    for (int32_t i = 0; i < 6; ++i) {
        const float a = a0 + float(i) / 6.0f;
        const SVec4 v(CosTurn(a) * 5.0f, SinTurn(a) * 5.0f, 0.0f, 0.0f);
        // Twice a velocity of length 5 gives the starting radius. Damped by 0.95, the later steps
        // add up towards 5 * 19 = 95, so a long-lived flash would approach 105 units from the
        // centre.
        const SVec4 q(p->x + 2.0f * v.x, p->y + 2.0f * v.y, 0.0f, 0.0f);
        const float s = RandUnit() + 2.5f;
        const float r = RandSigned();
        // The addresses of q and v are good for this pass of the loop only; the sprite takes
        // copies of both values.
        SpawnSprite({.priority = kPrioNearBlend3,
                     .position = &q,
                     .frames = AnimFlash,
                     .rotation = r,
                     .scaleX = s,
                     .scaleY = s,
                     .velocity = &v,
                     .damping = 0.95f});
    }
    const float s = RandUnit() + 3.5f;
    const float r = RandSigned();
    SpawnSprite({.priority = kPrioNearBlend3,
                 .position = p,
                 .frames = AnimFlash,
                 .rotation = r,
                 .scaleX = s,
                 .scaleY = s});
    const SMatrix at = PlacedAt(p);
    const SVec4 inner(0.7f, 0.7f, 0.7f, 1.0f), outer(0.5f, 0.5f, 0.5f, 0.5f);
    SpawnRing({.cell = 1,
               .easing = kRingEaseIn,
               .transform = &at,
               .endRadius = 120.0f,
               .endWidth = 10.0f,
               .innerColour = &inner,
               .outerColour = &outer,
               .life = 35});
    // Twice as many sparks as the other two explosions ask for, and no smoke call follows.
    ExplosionSparks(40, kPrioNearGlow3, 20.0f, 45.0f, 3.0f, 1.0f, 12.0f, 4.0f, 0.5f, p);
}

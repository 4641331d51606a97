// The compound explosion's spawn: the pattern's burst at once, then the record its
// timeline runs on. Random numbers are drawn in a fixed order, also for spawns that a full
// pool refuses.
#include "Game/Core/Game.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/ExplosionParts.h"
#include "Vrek/Graphic/SMathTurn.h"

using namespace explosion;

namespace {

// Five flashes thrown up from one point at fixed angles, with smoke, streaks and puffs.
void FountainBurst(const Parts& parts, const SVec4& p, float s) {
    const SVec4 q = Offset(p, 0.0f, 32.0f * s);
    struct Throw {
        float size, angle, speedX, speedY;
    };
    static constexpr Throw kThrows[5] = {{2.25f, -0.25f, 2.0f, 2.0f},
                                         {1.5f, -0.4375f, 2.0f, 8.0f},
                                         {1.5f, -0.0625f, 2.0f, 12.0f},
                                         {1.0f, -0.34375f, 4.0f, 8.0f},
                                         {1.0f, -0.15625f, 4.0f, 6.0f}};
    for (int32_t i = 0; i < 5; ++i) {
        const Throw& t = kThrows[i];
        const SVec4 v(t.speedX * s * CosTurn(t.angle), t.speedY * s * SinTurn(t.angle), 0.0f, 0.0f);
        parts.Flash(q, t.size * s, &v);
        if (i == 2) {
            const SVec4 half(v.x * 0.5f, v.y * 0.5f, 0.0f, 0.0f);
            parts.Smoke(q, t.size * s, &half, true);
        } else if (i < 2) {
            parts.Smoke(q, t.size * s, &v, true);
        }
    }
    parts.Streaks(12, p, 4.0f, 6.0f, 20.0f, 60);
    parts.Puffs(8, p, 12.0f, 2.0f, s, 0.3f, 0.15f);
}

// A chain of six shrinking flashes along a random direction, bending toward +y, with
// streaks and puffs sprayed against it.
void DirectionalBurst(const Parts& parts, const SVec4& p, float s) {
    const float a = RandUnit();
    const float c = CosTurn(a), sn = SinTurn(a);
    float stepX = 2.0f * s * c, stepY = 2.0f * s * sn;
    const SVec4 first(s * c, s * sn, 0.0f, 0.0f);
    const SVec4 q0 = Offset(p, 0.0f, 16.0f * s);
    parts.Flash(q0, 2.0f * s, &first);
    parts.Smoke(q0, 2.0f * s, nullptr, true);
    for (int32_t i = 0; i < 6; ++i) {
        const float speed = float(2 * i + 4) * s;
        const SVec4 v(speed * c, speed * sn, 0.0f, 0.0f);
        const float size = 3.0f * s / float(i + 1);
        const SVec4 q = Offset(p, stepX, stepY);
        parts.Flash(q, size, &v);
        if (i < 3) {
            const SVec4 half(v.x * 0.5f, v.y * 0.5f, 0.0f, 0.0f);
            parts.Smoke(q, size, &half, true);
        }
        stepX = 2.0f * stepX;
        stepY = 2.0f * stepY + 2.0f * s;
    }
    for (int32_t i = 0; i < 8; ++i) {
        const float angle = a + RandSigned() * 0.3f;
        const float speed = -(RandUnit() * 4.0f + 6.0f);
        parts.Streak(p, angle, speed, 20.0f, 60);
    }
    for (int32_t i = 0; i < 8; ++i) {
        const float speed = (RandUnit() * 12.0f + 2.0f) * s;
        const float angle = a + RandSigned() * 0.4f;
        parts.Puff(p, speed, angle, 0.3f, 0.15f);
    }
}

// One flash with its smoke; the record's velocity (used by the falling fireball).
SVec4 CrackleBurst(const Parts& parts, const SVec4& p, float s) {
    const SVec4 q = Offset(p, 0.0f, 32.0f * s);
    parts.Flash(q, 2.0f * s, nullptr);
    parts.Smoke(q, 2.0f * s, nullptr, false);
    const float b = RandSigned() * 0.25f - 0.25f;
    const float vx = CosTurn(b) * 32.0f;
    const float vy = RandUnit() * SinTurn(b) * 3.0f;
    return SVec4(vx, vy, 0.0f, 0.0f);
}

// A shock ring (a disc and puffs as well when large) on a tilted plane, and streaks.
SMatrix ShockBurst(const Parts& parts, const SVec4& p, int32_t pattern, float s) {
    const SMatrix placement = Tilt(p);
    EfxMan& efx = parts.Efx();
    const SVec4 inner = WhiteHot(0.75f), outer = Orange(0.75f);
    if (s > 1.0f) {
        efx.SpawnRing({.cell = 1,
                       .easing = kRingEaseOut,
                       .transform = &placement,
                       .endRadius = 512.0f * s,
                       .endWidth = 32.0f * s,
                       .innerColour = &inner,
                       .outerColour = &outer,
                       .life = 40});
        const SVec4 centre = WhiteHot(0.9f), edge = Orange(0.0f);
        efx.SpawnDisc({.cell = 1,
                       .easing = kRingEaseInOut,
                       .transform = &placement,
                       .startRadius = 512.0f * s,
                       .endRadius = 768.0f * s,
                       .centreColour = &centre,
                       .edgeColour = &edge,
                       .life = 40});
        parts.Puffs(16, p, 24.0f, 4.0f, s, 0.3f, pattern == 5 ? 0.15f : 0.2f);
    } else {
        efx.SpawnRing({.cell = 1,
                       .easing = kRingEaseOut,
                       .transform = &placement,
                       .endRadius = 512.0f * s,
                       .endWidth = 8.0f * s,
                       .innerColour = &inner,
                       .outerColour = &outer,
                       .life = 40});
    }
    for (int32_t i = 0; i < 24; ++i) {
        const float a = RandUnit();
        const float speed = RandUnit() * 3.0f + 2.0f;
        parts.Streak(p, a, speed, 40.0f, 80, true);
    }
    return placement;
}

} // namespace

EfxExplosion* EfxMan::SpawnExplosion(const EfxExplosionSpawn& a) {
    const Parts parts(*this, RandUnit());
    if (a.pattern < 0 || a.pattern > 9) return nullptr;
    const SVec4 p = *a.position;
    SMatrix placement = SMatrix::FromPreset(1);
    SVec4 velocity(0.0f, 0.0f, 0.0f, 0.0f);
    if (a.pattern == 0) {
        FountainBurst(parts, p, a.scale);
    } else if (a.pattern == 1) {
        DirectionalBurst(parts, p, a.scale);
    } else if (a.pattern <= 4) {
        velocity = CrackleBurst(parts, p, a.scale);
    } else if (a.pattern <= 7) {
        placement = ShockBurst(parts, p, a.pattern, a.scale);
    }
    EfxExplosion* e = TakeRecord(m_explosions);
    if (!e) return nullptr;
    e->pattern = a.pattern;
    e->scale = a.scale;
    e->rotation = parts.Rho();
    e->position = p;
    e->source = a.position;
    e->placement = placement;
    e->placement.SetTranslation(0.0f, 0.0f, 0.0f);
    e->velocity = velocity;
    e->step = 0;
    e->age = 0;
    e->notify = a.notify;
    if (a.pattern == 9) {
        // Set only once the record exists: its end clears the guard again.
        Game* game = Game::Instance();
        game->GetPlayState()->finaleRunning = 1;
        game->GetPlayState()->stageCleared = 1;
    }
    if (a.pattern <= 4) {
        parts.Streaks(12, p, 6.0f, 4.0f, 20.0f, 60);
        parts.Puffs(12, p, 12.0f, 2.0f, a.scale, 0.3f, 0.15f);
    }
    return e;
}

EfxExplosion::~EfxExplosion() {
    if (pattern != 9) return;
    // The manager outlives the Game: what it still holds at the end goes after it.
    if (Game* game = Game::Instance()) game->GetPlayState()->finaleRunning = 0;
}

// The effects of the miss and the death, spawned through the effect manager about the
// player's position. Each random number is drawn in the order written, before the spawn
// that uses it, so a spawn refused for a full pool leaves the generator's stream as it is.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

namespace {

// Together with the step of 13 degrees in DebrisBurst this makes nearly one and a half laps round
// the player: 39 * 13 = 507 degrees.
constexpr int32_t kDebrisCount = 40;
constexpr int32_t kShardCount = 10;
// One degree as a fraction of a turn, the unit CosTurn and SinTurn take; 90 degrees come out as
// 0.25.
constexpr float kDegree = 1.0f / 360.0f;
const SVec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The player's position moved by dx and dy, with w set to 1. Callers keep the result in a named
// local because the spawn calls take its address.
SVec4 At(Player& player, float dx = 0.0f, float dy = 0.0f) {
    const float* p = player.GetPosition();
    return SVec4(p[0] + dx, p[1] + dy, p[2], 1.0f);
}

} // namespace

// With no effect manager the burst returns before its first random draw, so the generator does not
// advance; with one, each sprite uses four random numbers.
void PlayerBase::DebrisBurst() {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    for (int32_t i = 0; i < kDebrisCount; ++i) {
        // The 13 degree steps pass a full turn: sprite 28 stands at 364 degrees, 4 past sprite 0,
        // so the second lap falls between the angles of the first. The random part is RandSigned
        // times a ninth of a turn, 40 degrees.
        const float angle = float(i) * 13.0f * kDegree + RandSigned() * 2.0f / 18.0f;
        const float out = 5.0f + RandUnit() * 5.0f;
        const float speed = 10.0f + RandUnit() * 15.0f;
        const float scale = 0.2f + RandUnit() * 0.4f;
        const float c = CosTurn(angle), s = SinTurn(angle);
        // The same cosine and sine set the starting point, the velocity and the drift, so a sprite
        // starts off-centre and flies outward along its own angle.
        const SVec4 at = At(*this, c * out, s * out);
        const SVec4 velocity(c * speed, s * speed, 0.0f, 0.0f);
        const SVec4 drift(c * 0.2f, s * 0.2f, 0.0f, 0.0f);
        // Flashes that fade at once and longer-lived sparks, in turn.
        const bool even = i % 2 == 0;
        efx->SpawnSprite({.priority = kPrioFieldGlow,
                          .position = &at,
                          .frames = even ? Eff04Seq : Eff03Seq,
                          .startColour = &kWhite,
                          .fadeFrames = even ? 30 : 45,
                          .rotation = angle,
                          .scaleX = scale,
                          .scaleY = scale,
                          .drift = &drift,
                          .velocity = &velocity,
                          .damping = 0.85f});
    }
}

void PlayerBase::ShardBurst() {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    for (int32_t i = 0; i < kShardCount; ++i) {
        // Rising shards start below the player, falling ones above it.
        const float v = RandSigned() * 12.0f;
        const float offset = 20.0f + RandUnit() * 50.0f;
        const float period = 50.0f + RandUnit() * 35.0f;
        const int32_t life = 60 + int32_t(RandUnit() * 20.0f);
        // The sign test matches the one that picks the speed below, so place and direction agree;
        // y grows downward, and v = -5 starts the shard below the player.
        const SVec4 at = At(*this, 0.0f, v <= 0.0f ? offset : -offset);
        // Three is added away from zero so that no shard hangs still: v = -5 gives -8, v = 5 gives
        // 8, and v = 0 counts as rising with -3.
        efx->SpawnSwaying({.position = &at,
                           .frames = i % 2 == 0 ? EngraSeq : Eff01Seq,
                           .period = period,
                           .speed = v <= 0.0f ? v - 3.0f : v + 3.0f,
                           .life = life});
    }
}

void PlayerBase::SparkPixels() {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    for (int32_t i = 0; i < 2; ++i) {
        const float dx = RandSigned() * 4.0f;
        const float dy = RandSigned() * 16.0f;
        const float angle = RandUnit() > 0.5f ? 0.75f : 0.25f;
        const float speed = 4.0f + RandUnit() * 12.0f;
        const SVec4 at = At(*this, dx, dy);
        efx->SpawnPixel(
            {.position = &at, .colour = &kWhite, .angle = angle, .speed = speed, .life = 60});
    }
}

void PlayerBase::SquashFlash() {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    const SVec4 at = At(*this);
    // A fresh matrix given only the translation: the player's own frame is already being squashed
    // when this runs, and its scale would distort the ring.
    SMatrix placed = SMatrix::FromPreset(1);
    placed.SetTranslation(at.x, at.y, at.z);
    const SVec4 grey(0.7f, 0.7f, 0.7f, 0.7f), clear(0.0f, 0.0f, 0.0f, 0.0f);
    efx->SpawnRing({.cell = 0,
                    .easing = kRingEaseInOut,
                    .transform = &placed,
                    .startRadius = 30.0f,
                    .endRadius = 100.0f,
                    .startWidth = -30.0f,
                    .endWidth = -30.0f,
                    .innerColour = &grey,
                    .outerColour = &clear,
                    .life = 25});
    // The mesh grows from nothing and has the same life of 25 as the ring, so the two end
    // together.
    const SVec4 startScale(0.0f, 0.0f, 0.0f, 0.0f), endScale(6.0f, 6.0f, 3.0f, 0.0f);
    const SVec4 startAngles(85.0f * kDegree, 0.0f, 0.0f, 0.0f);
    const SVec4 spin(0.0f, 0.0f, 10.0f * kDegree, 0.0f);
    efx->SpawnMesh({.mesh = 0,
                    .priority = kPrioFieldSolid,
                    .position = &at,
                    .life = 25,
                    .startScale = &startScale,
                    .endScale = &endScale,
                    .startAngles = &startAngles,
                    .spin = &spin,
                    .easing = kMeshLinear});
}

void PlayerBase::SquashSparks(int32_t frame) {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    const SVec4 paleBlue(0.5f, 0.5f, 1.0f, 1.0f);
    const SVec2 size(2.5f, 15.0f);
    // Fast and large on the squash's first frame, slow and thin by its end.
    const float t = std::min(float(frame) / 15.0f, 1.0f);
    // Frame 0 gives speed 6 and scale 4; frame 14 gives t = 0.93, a speed near 0.87 and a scale
    // near 0.28. From frame 15 on, t stays at 1.
    const float speed = Lerp(6.0f, 0.5f, t), scale = Lerp(4.0f, 0.01f, t);
    for (int32_t i = 0; i < 2; ++i) {
        const float dx = RandSigned() * 45.0f;
        const float dy = RandSigned() * 40.0f;
        // Both branches draw one RandSigned after the RandUnit, so the stream advances equally
        // whichever way the spark goes.
        const float angle = RandUnit() > 0.5f ? 0.25f + RandSigned() * 10.0f * kDegree
                                              : 0.75f + RandSigned() * kDegree;
        const SVec4 at = At(*this, dx, dy);
        efx->SpawnSpark({.priority = kPrioFieldGlow,
                         .kind = 0,
                         .position = &at,
                         .frames = Eff01Seq,
                         .size = &size,
                         .startColour = &paleBlue,
                         .endColour = &paleBlue,
                         .angle = angle,
                         .speed = speed,
                         .life = 30,
                         .scale = scale});
    }
}

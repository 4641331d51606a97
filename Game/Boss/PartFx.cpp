/*
 * Turns a position and a few sizes into requests to the effect manager, with random calls
 * supplying the variety. Burn and BurnFade share one routine that picks the fireball by function
 * pointer and then tries for sparks, which end in Streak. Both fireballs go through SpawnFireball
 * and differ just in their style. Y grows downwards here, so a negative Y velocity rises and a
 * quarter turn points straight down.
 */
#include "Game/Boss/PartFx.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

// Fireballs and flashes: 6 cells of 1 frame, 6 of 2, 20 of 3.
const SGpFrameEntry* ExplosionFlashFrames() {
    return ExplosionSeqE02;
}
// Smoke: 15 cells of 2 frames.
const SGpFrameEntry* ExplosionSmokeFrames() {
    return PieceSeq;
}

// The length of the flash sequence, over which a fading fireball goes from opaque to clear.
int32_t FlashFrames() {
    // Measured from the sequence itself, so a fade timed with it follows changes to the table.
    SGpFrameSeq seq;
    seq.Init(ExplosionFlashFrames());
    return static_cast<int32_t>(seq.GetLength());
}

// How a fireball rises: its speed up and its drift down per unit of scale, and its colours.
struct FireballStyle {
    float rise;
    float drift;
    const SVec4* startColour = nullptr;
    const SVec4* endColour = nullptr;
    int32_t colourFrames = 0;
};

// The random calls run in a fixed order: size, sideways drift, x, y, rotation. Moving one changes
// which value each gets. A size draw of 0.5 at scale 2 gives 0.4 + 1.2 = 1.6.
void SpawnFireball(const SVec4* position, float s, const FireballStyle& style) {
    const float size = RandUnit() * 0.4f * s + 0.6f * s;
    const SVec4 velocity(0.0f, -style.rise * s, 0.0f, 0.0f);
    const SVec4 drift(RandSigned() * 0.1f, style.drift * s, 0.0f, 0.0f);
    SVec4 at = *position;
    at.x += RandSigned() * 10.0f;
    at.y += RandSigned() * 10.0f;
    const float rotation = RandSigned();
    EfxMan* efx = GetEfxMan();
    efx->SpawnSprite({.priority = kPrioNearBlend2,
                      .position = &at,
                      .frames = ExplosionFlashFrames(),
                      .startColour = style.startColour,
                      .endColour = style.endColour,
                      .colourFrames = style.colourFrames,
                      .rotation = rotation,
                      .scaleX = size,
                      .scaleY = size,
                      .drift = &drift,
                      .velocity = &velocity,
                      .damping = 0.98f,
                      .freeze = true});
}

// A broken part's fire with the given fireball every tenth play frame.
void BurnWith(void (*fireball)(const SVec4*, float), int32_t kind, const SVec4* position) {
    const Game* game = Game::Instance();
    const int32_t frame = game->GetPlayState()->stageFrame;
    // Kind 0 gets scale 1 and other kinds scale 2, while Sparks takes kind 1 alone as large, so
    // the two agree for 0 and 1. The fireball goes first, which puts its random calls ahead of the
    // sparks'.
    if (frame % 10 == 0) fireball(position, kind == 0 ? 1.0f : 2.0f);
    PartFx::Sparks(kind, position);
}

} // namespace

namespace PartFx {

void Explosion(const SVec4* position, int32_t count) {
    EfxMan* efx = GetEfxMan();
    // The flash makes two random calls, for size and rotation, before the puffs start.
    const float size = RandUnit() * 0.4f + 2.7f;
    const float rotation = RandSigned();
    efx->SpawnSprite({.priority = kPrioNearBlend1,
                      .position = position,
                      .frames = ExplosionFlashFrames(),
                      .rotation = rotation,
                      .scaleX = size,
                      .scaleY = size});
    const SVec4 start(0.2f, 0.2f, 0.2f, 1.0f), end(0.75f, 0.75f, 0.75f, 1.0f);
    // A puff makes six random calls: speed, direction, depth speed, size, rotation and colour
    // time. A count of 0 or less leaves the flash and the rumble.
    for (int32_t i = 0; i < count; ++i) {
        const float speed = RandUnit() * 4.0f + 3.0f;
        const float a = RandUnit();
        const float c = CosTurn(a), s = SinTurn(a);
        const float vz = RandSigned() * 24.0f;
        const SVec4 velocity(c * speed, s * speed, vz, 0.0f);
        // The drift takes the same direction as the velocity, at a fixed 0.5 whatever the speed.
        const SVec4 drift(c * 0.5f, s * 0.5f, 0.0f, 0.0f);
        const float puff = RandUnit() * 0.3f + 0.35f;
        const float spin = RandUnit();
        // A draw of 0.5 gives 22 + 30 = 52 frames for the change from dark to light grey.
        const int32_t colourFrames = static_cast<int32_t>(RandUnit() * 45.0f) + 30;
        efx->SpawnSpriteRandomPhase({.priority = kPrioNearBlend1,
                                     .position = position,
                                     .frames = ExplosionSmokeFrames(),
                                     .startColour = &start,
                                     .endColour = &end,
                                     .colourFrames = colourFrames,
                                     .fadeFrames = 30,
                                     .rotation = spin,
                                     .scaleX = puff,
                                     .scaleY = puff,
                                     .drift = &drift,
                                     .velocity = &velocity,
                                     .damping = 0.95f});
    }
    VibratePads(*Game::Instance(), 2, 90);
}

void Fireball(const SVec4* position, float s) {
    // The colour pointers stay null and the colour time 0, so no colour change is asked for.
    SpawnFireball(position, s, {.rise = 3.3f, .drift = 4.0f});
}

void FireballFade(const SVec4* position, float s) {
    static const SVec4 opaque(1.0f, 1.0f, 1.0f, 1.0f), clear(1.0f, 1.0f, 1.0f, 0.0f);
    SpawnFireball(position, s,
                  {.rise = 2.0f,
                   .drift = 2.5f,
                   .startColour = &opaque,
                   .endColour = &clear,
                   .colourFrames = FlashFrames()});
}

void Streak(const SVec4* position, const SVec4* offset, float spread, float range, bool freeze) {
    // The spread leans to one side of straight down, by its sign. A draw of 0.5 with spread 40
    // gives 0.25 + 0.056 turn, towards negative x; spread -40 gives 0.194, towards positive x.
    const float a = RandUnit() * spread / 360.0f + 0.25f;
    const float speed = RandUnit() * range + 2.0f;
    const float vz = RandSigned() * 2.0f;
    const SVec4 velocity(CosTurn(a) * speed, SinTurn(a) * speed, vz, 0.0f);
    // The offset's w is left out, so the start keeps the position's own w.
    SVec4 start(position->x + offset->x, position->y + offset->y, position->z + offset->z,
                position->w);
    start.y += RandSigned() * 14.0f;
    const float width = RandUnit() * 0.3f + 0.8f;
    const int32_t life = static_cast<int32_t>(RandUnit() * 80.0f) + 80;
    GetEfxMan()->SpawnStreak({.cell = 1,
                              .position = &start,
                              .velocity = &velocity,
                              .life = life,
                              .width = width,
                              .freeze = freeze});
}

void Sparks(int32_t kind, const SVec4* position) {
    const float r = RandUnit();
    // One draw decides both whether a streak comes and on which side: below 0.05 right, above 0.95
    // left. A draw in between ends the call after that single random call.
    if (!(r < 0.05f || r > 0.95f)) return;
    const bool large = kind == 1;
    const float x = RandUnit() * 10.0f + (large ? 10.0f : 5.0f);
    const float y = RandSigned() * (large ? 40.0f : 30.0f);
    const float side = r < 0.05f ? 1.0f : -1.0f;
    const SVec4 offset(side * x, y, 0.0f, 0.0f);
    // The sign is opposite to the side because a negative spread leans towards positive x. A
    // streak starting on the right therefore also flies right, away from the part.
    const float spread = (large ? 40.0f : 30.0f) * -side;
    Streak(position, &offset, spread, large ? 4.0f : 2.0f, true);
}

void Burn(int32_t kind, const SVec4* position) {
    BurnWith(&Fireball, kind, position);
}

void BurnFade(int32_t kind, const SVec4* position) {
    BurnWith(&FireballFade, kind, position);
}

} // namespace PartFx

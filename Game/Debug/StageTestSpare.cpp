/*
 * Spawns and steps sprites and model particles held in live pools. A sway or curve element owns
 * one sprite request: TakeWithSprite pairs the two at spawn, and the element's destructor gives
 * the request up. Each element's Update returns false at the end of its life, and the pool walk in
 * StageTestSpare then deletes it. Model particles have their own update and draw passes.
 */
#include "Game/Debug/StageTestSpare.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/Bezier.h"
#include "Game/Effect/ModelEffect.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

constexpr float kAmplitudeStart = 0.5f;
constexpr float kAmplitudeEnd = 50.0f;
constexpr float kCurveShade = 0.8f;

PrimEntryA* TakeSprite(int32_t priority) {
    SGpSpriteBatch* batch = Game::Instance()->GetSpriteBatch(priority);
    return batch ? batch->AddRequest() : nullptr;
}

// An element and its sprite request, or null (the element given back) when either is
// missing.
template <class T> T* TakeWithSprite(LivePool<T>& pool, int32_t priority) {
    T* e = pool.Take();
    if (!e) return nullptr;
    e->sprite = TakeSprite(priority);
    if (!e->sprite) {
        // The sprite is null here, so the destructor's own delete does nothing.
        delete e;
        return nullptr;
    }
    return e;
}

} // namespace

StageTestSway::~StageTestSway() {
    delete sprite;
}

bool StageTestSway::Update() {
    // Tested before anything else, so a life of 0 never reaches the division below.
    if (age >= life) return false;
    // Widens over the first fifth of the life, then holds: with a life of 100 the sway reaches its
    // full 50 at age 20.
    if (amplitude < kAmplitudeEnd)
        amplitude = Lerp(kAmplitudeStart, kAmplitudeEnd,
                         static_cast<float>(age) / (static_cast<float>(life) / 5.0f));
    frames.Advance(1.0f);
    sprite->cell = reinterpret_cast<const SGpCell*>(frames.GetFrame());
    // The sine takes turns, so the period must not be 0. With period 60 and phase 15, age 0 is a
    // quarter turn, the full swing to one side. Position is worked out from the start point each
    // frame, while rotation adds up.
    sprite->position.x = start.x + SinTurn(static_cast<float>(age + phase) / period) * amplitude;
    sprite->position.y = start.y + static_cast<float>(age) * rise;
    sprite->rotation += spin;
    ++age;
    return true;
}

StageTestCurve::~StageTestCurve() {
    delete sprite;
}

bool StageTestCurve::Update() {
    // Needs a life other than 0; SpawnCurve gives at least 120.
    const float t = static_cast<float>(age) / static_cast<float>(life);
    if (t >= 1.0f) return false;
    BezierCubic(&sprite->position, &points[0], &points[1], &points[2], &points[3], t);
    const float c = EaseOutSine(kCurveShade, 0.0f, t);
    sprite->colour = SVec4(c, c, c, c);
    ++age;
    return true;
}

StageTestSpare::StageTestSpare() : m_particles(kParticleCapacity) {}

StageTestSway* StageTestSpare::SpawnSway(const SVec4& position, const SGpFrameEntry* seq,
                                         float period, float rise, int32_t life) {
    StageTestSway* s = TakeWithSprite(m_sways, kPrioNearAdd);
    if (!s) return nullptr;
    s->start = position;
    s->frames.Init(seq);
    s->period = period;
    s->rise = rise;
    s->life = life;
    s->age = 0;
    // Degrees to turns: a draw of 0.5 spins the sprite 1.5 degrees a frame.
    s->spin = RandSigned() * 3.0f / 360.0f;
    // Offsets the swing so that sways spawned together need not move in step.
    s->phase = static_cast<int32_t>(RandUnit() * 500.0f);
    s->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    const float scale = RandUnit() * 0.2f + 0.2f;
    s->amplitude = kAmplitudeStart;
    // Filled in now so the sprite has its place, colour and cell before the first Update.
    s->sprite->position = position;
    s->sprite->colour = s->colour;
    s->sprite->scale = SVec2(scale, scale);
    s->sprite->cell = reinterpret_cast<const SGpCell*>(s->frames.GetFrame());
    return s;
}

StageTestCurve* StageTestSpare::SpawnCurve(const SVec4& position, int32_t side) {
    StageTestCurve* c = TakeWithSprite(m_curves, kPrioFieldAdd);
    if (!c) return nullptr;
    // A side of 0 counts as left.
    const float s = side > 0 ? 1.0f : -1.0f;
    SVec4* p = c->points;
    p[0] = position;
    // Each point is built from an earlier one, so the order matters, and p[2] comes last because
    // it hangs off the end point p[3]. From (0, 0) with side 1, RandUnit draws of 0.5 and a
    // RandSigned draw of 0 give p[1] (85, 70), p[3] (85, -205) and p[2] (85, -140).
    p[1] = p[0];
    p[1].x += s * (RandUnit() * 150.0f + 10.0f);
    p[1].y += RandUnit() * 100.0f + 20.0f;
    p[3] = p[1];
    p[3].x += s * RandSigned() * 50.0f;
    p[3].y -= RandUnit() * 150.0f + 200.0f;
    p[2] = p[3];
    p[2].y += RandUnit() * 30.0f + 50.0f;
    c->life = static_cast<int32_t>(RandUnit() * 30.0f + 120.0f);
    c->age = 0;
    c->sprite->position = position;
    c->sprite->cell = &EfxFlareCell;
    // Same shade the fade starts from, so the first Update causes no jump.
    c->sprite->colour = SVec4(kCurveShade, kCurveShade, kCurveShade, kCurveShade);
    const float scale = RandUnit() * 1.5f + 0.8f;
    c->sprite->scale = SVec2(scale, scale);
    return c;
}

void StageTestSpare::Update() {
    // Relies on ForEach letting the callback delete the element it is on.
    m_sways.ForEach([](StageTestSway* s) {
        if (!s->Update()) delete s;
    });
    m_curves.ForEach([](StageTestCurve* c) {
        if (!c->Update()) delete c;
    });
}

void StageTestSpare::WalkSways() {
    m_sways.ForEach([](StageTestSway*) {});
}

StageTestParticle* StageTestSpare::SpawnParticle(int32_t priority, SineEasing easing, SRsc* model,
                                                 SRsc* image, const SVec4& startScale,
                                                 const SVec4& endScale, const SVec4& startColour,
                                                 const SVec4& endColour, int32_t life,
                                                 const SMatrix& matrix) {
    StageTestParticle* p = m_particles.Take();
    if (!p) return nullptr;
    p->priority = priority;
    p->easing = easing;
    p->age = 0;
    p->life = life;
    p->startScale = startScale;
    p->endScale = endScale;
    p->startColour = startColour;
    p->endColour = endColour;
    p->ownerId = -1;
    HangModelEffect(*p, model, image);
    p->placement = matrix;
    // Points at the particle's own copy, so the caller's matrix need not outlive the call. A
    // particle copied by value would still point into the original.
    p->placementPtr = &p->placement;
    *p->frame.GetMatrix() = matrix;
    return p;
}

void StageTestSpare::UpdateParticles() {
    m_particles.ForEach([](StageTestParticle* p) {
        if (!p->Update()) delete p;
    });
}

// Deletes nothing; ended particles go in UpdateParticles.
void StageTestSpare::DrawParticles() {
    m_particles.ForEach([](StageTestParticle* p) { p->Draw(); });
}

/*
 * Spawns, moves and retires the drifting lights of the staff roll. Setup has to supply the
 * animation first, as the spawn calls make nothing without one. Each successful spawn takes a
 * sprite from the batch and a particle from the pool, joins them through Set and appends the
 * particle to the live list. Update walks that list, and the particle's mode picks its motion;
 * Brake and Gather switch the mode of those live at that moment. Both motions share counter and
 * period: sway phase while rising, progress while gathering.
 */
#include "Game/Screen/StaffRollParticle.h"

#include "Game/Core/Game.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Screen/StaffRollDefs.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <algorithm>

namespace {

constexpr float kEdgeMargin = 8.0f;
// Frames a gathered particle rests at the centre before it goes.
constexpr int32_t kRestFrames = 30;

} // namespace

StaffRollParticle::~StaffRollParticle() {
    delete sprite;
}

void StaffRollParticle::Set(HgaSprite* s, const SVec4& at, int32_t swayPeriod, float centre,
                            float amplitude, float speed) {
    sprite = s;
    position = at;
    period = swayPeriod;
    swayCentre = centre;
    swayAmplitude = amplitude;
    verticalSpeed = speed;
}

void StaffRollParticle::Place() {
    if (!sprite) return;
    sprite->position = position;
    sprite->cursor.Advance(1.0f);
}

void StaffRollParticle::Update() {
    switch (mode) {
    case kRising:
        Rise();
        break;
    case kBraking:
        // Once braked the particle stands, its animation frozen, until it gathers.
        if (--brakeFrames > 0) {
            Rise();
            // With brakeFrames 8 the pre-decrement allows seven steps, the last at about 0.45 of
            // the original speed (0.875 to the sixth power).
            verticalSpeed *= 0.875f;
        }
        break;
    case kGathering:
        MoveToCentre();
        break;
    default:
        break;
    }
}

void StaffRollParticle::Rise() {
    // Wrapping keeps the phase below one full turn: at period 240, counter 60 is a quarter turn
    // and x stands at centre plus amplitude. x is rebuilt each step, so only y accumulates.
    if (++counter >= period) counter = 0;
    position.x = swayCentre + swayAmplitude * SinTurn(float(counter) / float(period));
    position.y += verticalSpeed;
    Place();
}

void StaffRollParticle::MoveToCentre() {
    ++counter;
    // The counter runs on past the period so that IsFinished can time the rest; the clamp holds
    // the particle on the centre meanwhile.
    const float t = std::min(float(counter) / float(period), 1.0f);
    position.x = EaseOutSine(start.x, 0.0f, t);
    position.y = EaseOutSine(start.y, 0.0f, t);
    Place();
}

void StaffRollParticle::StartBrake() {
    mode = kBraking;
    brakeFrames = 8 + int32_t(4.0f * RandUnit());
}

void StaffRollParticle::StartGather() {
    // Rise left counter and period in sway terms, so both are set anew; otherwise the glide would
    // begin part of the way along.
    start = position;
    counter = 0;
    period = 60 + int32_t(20.0f * RandUnit());
    mode = kGathering;
}

bool StaffRollParticle::IsFinished() const {
    // At period 60 the centre is reached at counter 60, and the particle goes once counter is 91.
    if (mode == kGathering) return counter > period + kRestFrames;
    return position.y < ScreenTop() - kEdgeMargin;
}

StaffRollParticles::StaffRollParticles() : m_pool(kCapacity) {}

StaffRollParticles::~StaffRollParticles() {
    Clear();
}

void StaffRollParticles::Setup(HgaAnim* anim, SRsc* image) {
    m_anim = anim;
    m_image = image;
}

bool StaffRollParticles::Drawable(const HgaAnim* anim) {
    return anim && anim->GetFrameCount() > 0;
}

HgaSprite* StaffRollParticles::NewSprite(HgaAnim* anim) {
    if (!Drawable(anim)) return nullptr;
    HgaSprite* s = m_batch.NewSprite();
    if (!s) return nullptr;
    s->cursor.Init(anim, 1);
    s->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    // The cast gives null for a null image or one of another type, and the sprite is returned all
    // the same.
    s->image = dynamic_cast<SRsc_Image_Ex*>(m_image);
    s->textureIndex = 0;
    s->textureSize = SVec2(kStaffRollParticleTexW, kStaffRollParticleTexH);
    s->position = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    s->scale[0] = s->scale[1] = 1.0f;
    s->rotation = 0.0f;
    return s;
}

// The chance, the sprite and the size; the caller places the sprite before the
// particle's own draws. Null (and nothing left behind) when any of them fails.
StaffRollParticle* StaffRollParticles::NewParticle(float p, HgaSprite** sprite) {
    if (!Drawable(m_anim) || !(RandUnit() < p)) return nullptr;
    HgaSprite* s = NewSprite(m_anim);
    if (!s) return nullptr;
    const float scale = 0.25f + 0.75f * RandUnit();
    s->scale[0] = s->scale[1] = scale;
    *sprite = s;
    // The sprite is handed out before the pool is asked, so a failed Alloc returns null with a
    // sprite the caller must delete. A null sprite means there is nothing to release.
    StaffRollParticle* particle = m_pool.Alloc();
    if (particle) particle->scale = scale;
    return particle;
}

void StaffRollParticles::SpawnRising(float p) {
    HgaSprite* s = nullptr;
    StaffRollParticle* particle = NewParticle(p, &s);
    if (!s) return;
    s->position = SVec4(240.0f * RandSigned(), ScreenBottom() + kEdgeMargin, 0.0f, 0.0f);
    if (!particle) {
        delete s;
        return;
    }
    // Smaller lights sway and climb more slowly: before the random share of the speed, scale 0.25
    // gives a 285-frame sway and 0.3125 units a frame, scale 1 gives 240 frames and 1.25 units.
    const float scale = particle->scale;
    const float centre = 480.0f * RandSigned();
    const float amplitude = 8.0f + 24.0f * scale * RandUnit();
    const int32_t swayPeriod = int32_t(240.0f + 60.0f * (1.0f - scale));
    const float speed = -(1.25f + 0.25f * RandUnit()) * scale;
    particle->Set(s, s->position, swayPeriod, centre, amplitude, speed);
    particle->counter = 0;
    particle->mode = StaffRollParticle::kRising;
    m_list.Live().PushBack(particle);
}

void StaffRollParticles::SpawnEdge(float p) {
    HgaSprite* s = nullptr;
    StaffRollParticle* particle = NewParticle(p, &s);
    if (!s) return;
    const float r = RandUnit();
    const float top = ScreenTop() - kEdgeMargin, bottom = ScreenBottom() + kEdgeMargin;
    const float left = ScreenLeft() - kEdgeMargin, right = ScreenRight() + kEdgeMargin;
    if (r < 0.25f)
        s->position = SVec4(496.0f * RandSigned(), top, 0.0f, 0.0f);
    else if (r < 0.5f)
        s->position = SVec4(left, 656.0f * RandSigned(), 0.0f, 0.0f);
    else if (r < 0.75f)
        s->position = SVec4(496.0f * RandSigned(), bottom, 0.0f, 0.0f);
    else
        s->position = SVec4(right, 656.0f * RandSigned(), 0.0f, 0.0f);
    if (!particle) {
        delete s;
        return;
    }
    const float scale = particle->scale;
    const float centre = 480.0f * RandSigned();
    const float amplitude = 8.0f + 24.0f * scale * RandUnit();
    const int32_t duration = int32_t(40.0f + 20.0f * RandUnit());
    const float speed = -(1.25f + 0.25f * RandUnit()) * scale;
    particle->Set(s, s->position, duration, centre, amplitude, speed);
    // StartGather is bypassed here, as it would draw its own longer period, from 60 frames up
    // instead of 40; start must therefore be set by hand.
    particle->start = particle->position;
    particle->counter = 0;
    particle->mode = StaffRollParticle::kGathering;
    m_list.Live().PushBack(particle);
}

void StaffRollParticles::Update() {
    m_list.ForEach([](StaffRollParticle* p) {
        if (p->IsFinished())
            delete p;
        else
            p->Update();
    });
}

void StaffRollParticles::Brake() {
    m_list.ForEach([](StaffRollParticle* p) { p->StartBrake(); });
}

void StaffRollParticles::Gather() {
    m_list.ForEach([](StaffRollParticle* p) { p->StartGather(); });
}

void StaffRollParticles::Clear() {
    m_list.FreeAll();
}

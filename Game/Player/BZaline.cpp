// ZALINE's bomb as a process: the modes the player gives it, and its three particle lists.
#include "Game/Player/BZaline.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandUnit.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {
// Every particle of a list comes to rest at the end of its life.
void SlowToRest(Particle& p) {
    // Spreads the whole velocity over the life: 6 with life 30 gives -0.2 a step. Life and
    // velocity must be set first, and life must not be 0; the two callers give at least 30 and 40.
    p.acceleration.x = -p.velocity.x / float(p.life);
    p.acceleration.y = -p.velocity.y / float(p.life);
}
void Fade(HgaSprite* s, float step) {
    s->colour.w -= step;
}
} // namespace

BombBase* MakeBZaline() {
    return new BZaline;
}

// SetMode(0) stops the sequence before its Init, so Stop has to work on one not yet initialised.
// The feathers come first because the sequence is given a pointer to them; HandleDispose goes the
// other way round.
void BZaline::HandleInit(int32_t) {
    SetMode(0, 0);
    m_feathers.Init();
    m_sequence.Init(this, &m_feathers);
}

void BZaline::HandleDispose(int32_t) {
    m_sequence.Dispose();
    m_feathers.Reset();
}

void BZaline::HandleMain(int32_t) {
    // Updated before the mode is looked at, so feathers already in the air carry on after the
    // sequence has ended.
    m_feathers.Update();
    if (!Running()) return;
    if (!m_sequence.IsRunning()) {
        SetMode(0, 0);
        return;
    }
    if (m_owner) m_sequence.SetPosition(m_owner->GetPosition());
    m_sequence.Update();
}

void BZaline::HandleDraw(int32_t) {
    m_feathers.Draw();
    if (!m_active) return;
    if (Running()) m_sequence.Draw();
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotBlend);
    GetTransformPacket(1)->EntryPrio(kPrioFieldGlow);
}

// Mode 0 ends the sequence but leaves the feathers flying, while mode 4 clears them too. Mode 1 is
// stored as 2, so m_mode does not read 1 after a start.
void BZaline::SetMode(int32_t mode, int32_t) {
    switch (mode) {
    case 0:
        m_sequence.Stop();
        m_active = 0;
        m_mode = 0;
        break;
    case 1:
        m_active = 1;
        m_sequence.Start();
        if (m_owner) m_owner->PlayVoice(0);
        m_mode = 2;
        break;
    case 4:
        m_sequence.Stop();
        m_active = 0;
        m_feathers.Reset();
        m_mode = 0;
        break;
    default:
        m_mode = mode;
        break;
    }
}

void BZaline::PlaySe(int32_t voice) {
    if (m_owner) m_owner->PlaySe(voice);
}

void BZaline::BurstList::Integrate(Particle& p) {
    ParticleList::Integrate(p);
    HgaSprite* s = p.sprite;
    if (!s) return;
    // A scale of 1 to 2 needs 50 to 100 steps to reach 0, so small particles can shrink away
    // before their life of 30 to 60 is over.
    s->scale[0] -= 0.02f;
    s->scale[1] = s->scale[0];
    if (s->scale[0] < 0.0f) s->scale[0] = s->scale[1] = 0.0f;
    if (p.life < 10) Fade(s, 0.1f);
}

void BZaline::RingList::Integrate(Particle& p) {
    HgaSprite* s = p.sprite;
    if (s) {
        s->rotation += 0.02f;
        // Drops the whole turns and keeps the fraction: 1.01 becomes 0.01.
        s->rotation -= float(int32_t(s->rotation));
    }
    ParticleList::Integrate(p);
    if (!s) return;
    if (s->scale[0] > 0.0f) {
        s->scale[0] -= 0.0125f;
        s->scale[1] = s->scale[0];
    }
    if (p.life < 10) Fade(s, 0.1f);
}

void BZaline::ColumnList::Integrate(Particle& p) {
    ParticleList::Integrate(p);
    FadeBelow(p, 30, 1.0f / 30.0f, 0.9f);
}

void BZaline::BurstList::EmitBurst(float x, float y) {
    for (int32_t k = 0; k < 16; ++k) {
        const float a = RandUnit();
        const float d = RandUnit() * 32.0f + 2.0f;
        const float s = RandUnit() * 4.5f + 1.5f;
        const float c = CosTurn(a), n = SinTurn(a);
        // The vertical offset is quartered, so the particles start in a flat ellipse, 32 across
        // against 8 down, but the velocity below is the same in all directions.
        Particle* p = Emit(x + c * d, y + n * d / 4.0f);
        // The life and scale draws still happen, so a skipped particle leaves the random
        // sequence as it would be.
        const int32_t life = int32_t(RandUnit() * 30.0f) + 30;
        const float scale = 1.0f + RandUnit();
        if (!p) continue;
        p->life = life;
        p->velocity = SVec4(c * s, n * s, 0.0f, 0.0f);
        SlowToRest(*p);
        p->sprite->scale[1] = scale;
        p->sprite->scale[0] = scale;
    }
}

void BZaline::RingList::EmitRing(float x, float y) {
    for (int32_t k = 0; k < 32; ++k) {
        // Steps of 15 degrees from -18: the first 24 particles go once round, and the last 8
        // repeat the first 8 angles with other speeds and distances.
        const float a = float(15 * k - 18) / 360.0f;
        const float s = RandUnit() * 4.5f + 1.5f;
        const float d = RandUnit() * 32.0f + 2.0f;
        const float c = CosTurn(a), n = SinTurn(a);
        Particle* p = Emit(x + c * d, y + n * d / 2.0f);
        // Drawn before the test for a missing particle, as in EmitBurst, so a full list does not
        // shift the random sequence.
        const int32_t life = int32_t(RandUnit() * 40.0f) + 40;
        const float rotation = RandUnit();
        if (!p) continue;
        p->life = life;
        p->velocity = SVec4(c * s, n * s, 0.0f, 0.0f);
        SlowToRest(*p);
        p->sprite->rotation = rotation;
    }
}

void BZaline::ColumnList::EmitRising(float x, float y) {
    Particle* p = Emit(x, y);
    const int32_t life = int32_t(RandUnit() * 30.0f) + 30;
    // Always negative, from about -1.2 to -0.2, so the particle rises.
    const float vy = RandUnit() - 1.2f;
    const float scale = 2.0f * RandUnit() + 2.0f;
    if (!p) return;
    p->life = life;
    p->velocity = SVec4(0.0f, vy, 0.0f, 0.0f);
    // Has the sign of the velocity, so these particles speed up instead of coming to rest: after
    // 60 steps the speed would have doubled.
    p->acceleration = SVec4(0.0f, vy / 60.0f, 0.0f, 0.0f);
    p->sprite->scale[1] = scale;
    p->sprite->scale[0] = scale;
}

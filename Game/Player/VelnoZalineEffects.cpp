/*
 * Emits, moves and draws the particles, the spinning ring and the impact glow around the
 * familiar's beam. Each emit method asks its list for a particle, takes its random draws and then
 * fills in life, velocity and look; the Integrate overrides add fading or shrinking to the base
 * step. Burst and Impact own such lists and a timer that is -1 when idle. Init has to come first,
 * then SetPosition and Start, then Update and Draw each frame. Both update and draw their lists
 * before testing the timer, so particles already in flight finish after the effect has stopped.
 */
#include "Game/Player/VelnoZalineEffects.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace velnozaline {

namespace {

// Every random draw of an emitter is taken whether or not the pool had a sprite, so a
// skipped particle leaves the random sequence as it would be.
void SetScale(Particle* p, float sx, float sy) {
    if (!p || !p->sprite) return;
    p->sprite->scale[0] = sx;
    p->sprite->scale[1] = sy;
}

// Streaks and glow shrink all their life and fade over their last frames.
void ShrinkAndFade(Particle& p, int32_t fadeBelow) {
    HgaSprite* s = p.sprite;
    if (!s) return;
    s->scale[0] *= 0.98f;
    s->scale[1] *= 0.98f;
    // Going from full opacity to none takes ten frames at this rate.
    if (p.life < fadeBelow) s->colour.w -= 0.1f;
}

// Outwards along a random direction d, slowing by `brake` of the start speed over the life.
void Fling(Particle* p, int32_t life, float speed, float d, float brake, float stretch) {
    // The life is a divisor below, so it must not be 0; the callers pass 10 or more. With speed
    // 12, life 12 and brake 0.5 the particle loses 0.5 a frame and ends at speed 6, while a brake
    // of 1 brings it to rest.
    if (!p) return;
    p->life = life;
    p->velocity = SVec4(CosTurn(d) * speed, SinTurn(d) * speed, 0.0f, 0.0f);
    p->acceleration = SVec4(-p->velocity.x / float(life) * brake,
                            -p->velocity.y / float(life) * brake, 0.0f, 0.0f);
    if (!p->sprite) return;
    p->sprite->colour.w = 1.0f;
    p->sprite->scale[0] = 1.0f;
    p->sprite->scale[1] = stretch;
    // The quarter turn puts the stretched axis, scale[1], along the line of flight.
    p->sprite->rotation = d + 0.25f;
}

SRsc* BySide(int32_t side, SRsc* first, SRsc* second) {
    return side ? second : first;
}

} // namespace

void ChargeSparkList::Init() {
    Setup(HgaParticle, ImgParticle, 32, 32, kPrioFieldGlow);
}

void ChargeSparkList::Integrate(Particle& p) {
    ParticleList::Integrate(p);
    // Full opacity lasts 40 frames at this rate, matching the life that EmitSpark sets.
    if (p.sprite) p.sprite->colour.w -= 0.025f;
}

void ChargeSparkList::EmitSpark(float x, float y) {
    Particle* p = Emit(x, y);
    const float vx = 0.5f - RandUnit();
    if (!p) return;
    p->life = 40;
    p->velocity = SVec4(vx, 0.0f, 0.0f, 0.0f);
    // Starting from 0, the y speed grows to 4 over the 40 frames, while the sideways drift stays
    // constant within half a unit a frame.
    p->acceleration = SVec4(0.0f, 0.1f, 0.0f, 0.0f);
    SetScale(p, 0.6f, 0.6f);
}

void BeamSparkList::Init(int32_t side) {
    Setup(HgaParticle2, BySide(side, ImgParticle2, ImgParticle22p), 16, 16, kPrioFieldGlow);
}

void BeamSparkList::Integrate(Particle& p) {
    ParticleList::Integrate(p);
    FadeBelow(p, 30, 1.0f / 30.0f, 0.9f);
}

void BeamSparkList::EmitSpark(float x, float y, float vx, float vy) {
    Particle* p = Emit(x, y);
    // A life of 30 to 45 frames is shorter than the 60 frames of braking below, so a spark ends
    // while it is still moving.
    const int32_t life = int32_t(RandUnit() * 15.0f) + 30;
    const float s = RandUnit() + 2.0f;
    if (!p) return;
    p->life = life;
    p->velocity = SVec4(vx, vy, 0.0f, 0.0f);
    // At rest after 60 frames.
    p->acceleration = SVec4(-vx / 60.0f, -vy / 60.0f, 0.0f, 0.0f);
    SetScale(p, s, s);
}

void SmokeList::Init() {
    Setup(HgaSmokePurple, ImgSmokePurple, 512, 256, kPrioFieldBlend);
}

void SmokeList::Integrate(Particle& p) {
    HgaSprite* s = p.sprite;
    ParticleList::Integrate(p);
    if (!s) return;
    // The smoke rolls against its sideways drift, so the two puffs of a pair turn in opposite
    // directions.
    s->rotation -= p.velocity.x * 0.02f;
    // Both scales start equal and shrink alike, so testing one is enough. A puff of scale 0.8 is
    // used up after 56 frames, which a longer life can outlast; the test then stops the shrinking.
    if (s->scale[0] > 0.0f) {
        s->scale[0] -= 1.0f / 70.0f;
        s->scale[1] -= 1.0f / 70.0f;
    }
    // EmitSmoke starts at opacity 0, so a puff takes 20 frames to appear and its last 20 to
    // vanish. The shortest life of 40 leaves room for both.
    if (p.life < 20)
        s->colour.w -= 0.05f;
    else if (s->colour.w < 1.0f)
        s->colour.w += 0.05f;
}

void SmokeList::EmitSmoke(float x, float y, float vx) {
    Particle* p = Emit(x, y);
    const int32_t life = int32_t(RandUnit() * 30.0f) + 40;
    const float vy = RandUnit() * 0.5f + 1.0f;
    const float s = RandUnit() + 0.8f;
    if (!p) return;
    p->life = life;
    p->velocity = SVec4(vx, vy, 0.0f, 0.0f);
    // Cancels the starting y speed of 1 to 1.5 after about 17 to 25 frames, and then the puff
    // moves the other way.
    p->acceleration = SVec4(0.0f, -0.06f, 0.0f, 0.0f);
    if (p->sprite) p->sprite->colour.w = 0.0f;
    SetScale(p, s, s);
}

void StreakList::Init(int32_t side) {
    Setup(HgaParticle2, BySide(side, ImgParticle2, ImgParticle22p), 16, 16, kPrioFieldBlend);
}

void StreakList::Integrate(Particle& p) {
    ParticleList::Integrate(p);
    ShrinkAndFade(p, 10);
}

void StreakList::EmitStreak(float x, float y, float speed) {
    Particle* p = Emit(x, y);
    const int32_t life = int32_t(RandUnit() * 20.0f + 20.0f);
    const float d = RandUnit();
    const float stretch = RandUnit() * 4.0f + 1.0f;
    Fling(p, life, speed, d, 1.0f, stretch);
}

void StreakList::EmitImpactSpark(float x, float y) {
    Particle* p = Emit(x, y);
    const int32_t life = int32_t(RandUnit() * 10.0f + 10.0f);
    const float d = RandUnit();
    const float speed = RandUnit() * 6.0f + 6.0f;
    const float stretch = RandUnit() * 4.0f + 1.0f;
    // Half the braking of EmitStreak: these sparks still have half their speed when their life
    // ends.
    Fling(p, life, speed, d, 0.5f, stretch);
}

void GlowList::Init(int32_t side) {
    m_side = side;
    Setup(HgaEff11, ImgEff11, 16, 16, kPrioFieldGlow);
}

void GlowList::Integrate(Particle& p) {
    ParticleList::Integrate(p);
    ShrinkAndFade(p, 15);
}

void GlowList::EmitGlow(float x, float y) {
    Particle* p = Emit(x, y);
    const int32_t life = int32_t(RandUnit() * 15.0f + 15.0f);
    const float d = RandUnit();
    const float speed = RandUnit() * 6.0f + 6.0f;
    const float s = RandUnit() * 0.75f + 0.5f;
    const float g = RandUnit() * 0.5f + 0.5f;
    Fling(p, life, speed, d, 1.0f, 1.0f);
    if (!p || !p->sprite) return;
    // Must follow Fling, which sets the scale to 1 and would overwrite the random size.
    SetScale(p, s, s);
    // One colour component is full, the first or the third by side, and g between 0.5 and 1 pales
    // the glow towards white.
    p->sprite->colour = m_side ? SVec4(g, g, 1.0f, 1.0f) : SVec4(1.0f, g, g, 1.0f);
}

void Burst::Init(int32_t side) {
    m_side = side;
    m_timer = -1;
    m_smoke.Init();
    m_ring.Init(1.0f);
    m_ring.Bind(MdlEff06p, side ? &ImgEff06p2p : &ImgEff06p);
}

void Burst::Pairs(int32_t n) {
    // Each pair leaves one point with mirrored sideways speeds: eight pairs cover 0.1 to 0.8, the
    // four of Puff 0.1 to 0.4.
    for (int32_t i = 1; i <= n; ++i) {
        const float v = 0.1f * float(i);
        m_smoke.EmitSmoke(0.0f, -10.0f, v);
        m_smoke.EmitSmoke(0.0f, -10.0f, -v);
    }
}

void Burst::Start() {
    m_timer = 0;
    m_spin = -0.125f;
    m_scale = 0.0f;
    m_scaleSpeed = 0.08f;
    Pairs(8);
}

void Burst::Puff() {
    Pairs(4);
}

void Burst::Update() {
    m_smoke.SetOrigin(&m_position.x);
    m_smoke.Update();
    if (m_timer == -1) return;
    m_spin += 0.007f;
    // From 0.08 the growth drops by about 0.001 a frame, so over 60 frames the ring grows to a
    // scale of nearly 3 with its growth still at about 0.02.
    m_scaleSpeed = m_scaleSpeed <= 0.0f ? 0.0f : m_scaleSpeed - 0.0009999999f;
    m_scale += m_scaleSpeed;
    // Full for 30 frames, then falling evenly: frame 30 still gives 1, frame 45 gives 0.5 and
    // frame 59 gives 1/30.
    m_opacity = m_timer < 30 ? 1.0f : float(kFrames - m_timer) / 30.0f;
    m_ring.node.GetMatrix()
        ->LoadPreset(1)
        .PreScale(m_scale, m_scale, m_scale)
        .RotateX(0.15f)
        .RotateZ(m_spin)
        .SetTranslation(m_position.x, m_position.y, 50.0f);
    m_ring.blend.SetFactor(m_opacity);
    if (++m_timer >= kFrames) m_timer = -1;
}

void Burst::Draw() {
    m_smoke.Draw();
    if (m_timer == -1) return;
    // The ring's model may arrive after the familiar was made.
    m_ring.Bind(MdlEff06p, m_side ? &ImgEff06p2p : &ImgEff06p);
    m_ring.node.EntryPrio(kPrioFieldGlow);
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldGlow);
}

void Burst::Clear() {
    m_timer = -1;
    m_smoke.Clear();
}

Impact::~Impact() {
    delete m_sprite;
}

void Impact::Init(int32_t side) {
    m_side = side;
    m_timer = -1;
    m_glowScale = m_glowPhase = 0.0f;
    m_disc.Build(SVec4(1.0f, 1.0f, 1.0f, 0.5f));
    ParseAnimation(m_anim, HgaImpact);
    // Deleting first lets Init run again without leaking the sprite. It is also needed after
    // Clear, which removes the sprite; Update skips a null one.
    delete m_sprite;
    m_sprite = NewAnimSprite(m_batch, &m_anim, ImgImpact, 256, 128);
    m_streaks.Init(side);
    m_glow.Init(side);
}

void Impact::SetPosition(const SVec4& p) {
    m_position = p;
    // Start hands the address of this matrix to the ring effect, so the position has to be set
    // before Start.
    m_matrix.LoadPreset(1).SetTranslation(p.x, p.y, p.z);
}

void Impact::Start() {
    m_timer = 0;
    m_glowScale = m_glowPhase = 0.0f;
    for (int32_t i = 0; i < 40; ++i)
        m_streaks.EmitStreak(0.0f, 0.0f, RandUnit() * 10.0f + 10.0f);
    if (EfxMan* efx = EfxMan::Instance()) {
        const SVec4 inner(0.0f, 0.0f, 0.0f, 0.0f), outer(1.0f, 1.0f, 1.0f, 1.0f);
        efx->SpawnRingOnFrame({.cell = 0,
                               .easing = kRingEaseOut,
                               .transform = &m_matrix,
                               .endRadius = 100.0f,
                               .endWidth = 40.0f,
                               .innerColour = &inner,
                               .outerColour = &outer,
                               .life = 30,
                               .ownerId = kRingOwner});
    }
}

void Impact::Update() {
    m_streaks.SetOrigin(&m_position.x);
    m_glow.SetOrigin(&m_position.x);
    m_streaks.Update();
    m_glow.Update();
    if (m_timer == -1) return;
    m_streaks.EmitImpactSpark(0.0f, 0.0f);
    m_glow.EmitGlow(0.0f, 0.0f);
    if (HgaSprite* s = m_sprite) {
        // The scale swings between 1.2 and 2.2. The rotation grows by 0.01 a frame and counts five
        // times here, so one pulse takes 20 frames.
        s->scale[0] = s->scale[1] = 1.7f + 0.5f * CosTurn(5.0f * s->rotation);
        s->position = m_position;
        s->rotation += 0.01f;
        s->cursor.Advance(1.0f);
    }
    m_glowPhase += 0.1f;
    // Wrapping at half a turn keeps the sine from going negative, so the disc swells from 1 to
    // about 1.2 and never shrinks below 1, repeating every five frames or so.
    if (m_glowPhase >= 0.5f) m_glowPhase -= 0.5f;
    m_glowScale = 1.0f + 0.2f * SinTurn(m_glowPhase);
}

void Impact::Draw() {
    m_streaks.Draw();
    m_glow.Draw();
    if (m_timer == -1) return;
    m_batch.EntryPrio(kPrioField);
    m_disc.Draw(kPrioFieldGlow, m_position, m_glowScale);
}

void Impact::Clear() {
    m_timer = -1;
    m_streaks.Clear();
    m_glow.Clear();
    delete m_sprite;
    m_sprite = nullptr;
}

} // namespace velnozaline

/*
 * Keeps a list of moving sprites: Setup parses the animation, Emit adds a particle, Update moves
 * and expires them, and Draw enters the batch for drawing. Each particle owns its sprite, so
 * removal deletes the sprite before dropping the entry. Setup has to come before the first Emit,
 * because new sprites take the animation, texture and sizes from the members it fills.
 */
#include "Game/Player/ParticleList.h"

#include "Game/Core/DrawPackets.h"
#include "Game/hga/HgaRsc.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

ParticleList::ParticleList() {
    m_transform.GetMatrix()->LoadPreset(1);
}

ParticleList::~ParticleList() {
    // The destructor body runs before the members are destroyed, so the sprites go while the batch
    // and the animation still exist.
    Clear();
}

void ParseAnimation(HgaAnim& anim, SRsc* hga) {
    anim = HgaAnim();
    // The cast gives null for a null pointer and for another resource type alike; both cases keep
    // the empty animation set above.
    const auto* file = dynamic_cast<HgaRsc*>(hga);
    if (file && file->GetState() == RSC_LOADED) anim.Parse(file->GetData(), file->GetSize());
}

HgaSprite* NewAnimSprite(SpriteBatchRenderer& batch, HgaAnim* anim, SRsc* image,
                         int32_t textureWidth, int32_t textureHeight) {
    HgaSprite* s = batch.NewSprite();
    if (!s) return nullptr;
    s->cursor.Init(anim, 1);
    s->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    s->image = dynamic_cast<SRsc_Image_Ex*>(image);
    s->textureIndex = 0;
    s->textureSize = SVec2(float(textureWidth), float(textureHeight));
    s->position = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    s->scale[0] = s->scale[1] = 1.0f;
    s->rotation = 0.0f;
    return s;
}

void ParticleList::Setup(SRsc* hga, SRsc* texture, int32_t textureWidth, int32_t textureHeight,
                         int32_t priority) {
    ParseAnimation(m_anim, hga);
    m_texture = texture;
    m_textureWidth = textureWidth;
    m_textureHeight = textureHeight;
    m_priority = priority;
}

void ParticleList::FadeBelow(Particle& p, int32_t life, float fade, float shrink) {
    HgaSprite* s = p.sprite;
    // A life of -1 is below any limit from 0 up, so an endless particle fades from its first call.
    if (!s || p.life >= life) return;
    s->colour.w -= fade;
    s->scale[0] *= shrink;
    s->scale[1] *= shrink;
}

Particle* ParticleList::Emit(float x, float y) {
    HgaSprite* sprite = NewAnimSprite(m_batch, &m_anim, m_texture, m_textureWidth, m_textureHeight);
    if (!sprite) return nullptr;
    sprite->position = SVec4(x, y, 0.0f, 0.0f);
    Particle p;
    p.sprite = sprite;
    p.position = SVec4(x, y, 0.0f, 0.0f);
    p.velocity = p.acceleration = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    p.life = -1;
    m_particles.insert(m_particles.begin(), p);
    return &m_particles.front();
}

void ParticleList::Integrate(Particle& p) {
    // Only a positive life counts down, so -1 stays endless. A life of 1 becomes 0 here and Update
    // removes the particle in the same pass.
    if (p.life > 0) --p.life;
    // The position uses the velocity from before this step's acceleration: from 0, with velocity 2
    // and acceleration 1, it goes 2, 5, 9.
    p.position.x += p.velocity.x;
    p.position.y += p.velocity.y;
    p.velocity.x += p.acceleration.x;
    p.velocity.y += p.acceleration.y;
    if (p.sprite) {
        p.sprite->position.x = p.position.x;
        p.sprite->position.y = p.position.y;
    }
}

void ParticleList::Update() {
    // Walking backwards means erase shifts only particles already handled, so none is skipped or
    // moved twice.
    for (size_t i = m_particles.size(); i-- > 0;) {
        Integrate(m_particles[i]);
        if (m_particles[i].life != 0) continue;
        delete m_particles[i].sprite;
        m_particles.erase(m_particles.begin() + std::ptrdiff_t(i));
    }
}

void ParticleList::SetOrigin(const float* xyz) {
    m_transform.GetMatrix()->LoadPreset(1).SetTranslation(xyz[0], xyz[1], xyz[2]);
}

void ParticleList::Draw() {
    // All three entries share one priority, with the batch between the list's own transform and
    // packet 1; keep this order.
    m_transform.EntryPrio(m_priority);
    m_batch.EntryPrio(m_priority);
    GetTransformPacket(1)->EntryPrio(m_priority);
}

void ParticleList::Clear() {
    for (size_t i = m_particles.size(); i-- > 0;) {
        delete m_particles[i].sprite;
        m_particles[i].sprite = nullptr;
    }
    m_particles.clear();
}

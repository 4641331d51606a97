/*
 * Keeps a boss's shield glow on a moving point and counts it down. BossBase::CreateBarrier adds
 * the process as a child of the boss or renews the one already there. HandleMain then follows the
 * point, counts and fades, and at zero calls RemoveBarrier, which kills the process and clears the
 * boss's pointer. The opacity is worked out from the timer alone, so a refresh during the fade
 * brings the glow back.
 */
#include "Game/Boss/BBarrier.h"

#include "Game/Boss/BossBase.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Toolkit/Easing.h"

namespace {

float FadeOpacity(int32_t frames) {
    if (frames >= BBarrier::kFadeFrames) return BBarrier::kOpacity;
    // With 30 fade frames, 15 left give t = 0.5 and 0 left give t = 1, the transparent end.
    const float t = static_cast<float>(BBarrier::kFadeFrames - frames) /
                    static_cast<float>(BBarrier::kFadeFrames);
    return EaseOutSine(BBarrier::kOpacity, 0.0f, t);
}

} // namespace

BBarrier::BBarrier(int32_t tag, const float* position, BossBase* boss, int32_t frames)
    : m_tag(tag), m_timer(frames), m_position(position), m_boss(boss) {}

BBarrier::~BBarrier() {
    DeleteSprites();
}

PrimEntryA* BBarrier::Sprite() const {
    return static_cast<PrimEntryA*>(m_sprites.GetRequests()->GetHead());
}

void BBarrier::SetOpacity(float opacity) {
    // The colour is kept even when there is no sprite, since HandleInit builds the sprite from it.
    m_colour.w = opacity;
    if (PrimEntryA* sprite = Sprite()) sprite->colour = m_colour;
}

void BBarrier::HandleInit(int32_t) {
    SetName("BBarrier");
    m_anim.Init(BarrierSeq);
    if (PrimEntryA* sprite = m_sprites.AddRequest()) {
        sprite->position = SVec4(m_position[0], m_position[1], 0.0f, 1.0f);
        sprite->rotation = 0.0f;
        sprite->scale = SVec2(1.0f, 1.0f);
        sprite->colour = m_colour;
        sprite->cell = reinterpret_cast<const SGpCell*>(m_anim.GetFrame());
        sprite->billboard = 0;
    }
    SetResult(0);
}

void BBarrier::HandleDraw(int32_t) {
    m_sprites.EntryPrio(kPrioFieldAdd);
}

void BBarrier::HandleMain(int32_t) {
    m_anim.Advance(1.0f);
    if (PrimEntryA* sprite = Sprite()) {
        // The point is read through the pointer every frame, so it must outlive the shield.
        sprite->position.x = m_position[0];
        sprite->position.y = m_position[1];
        sprite->cell = reinterpret_cast<const SGpCell*>(m_anim.GetFrame());
    }
    // A count that starts at zero or below never runs; otherwise removal is asked for once, on the
    // step from 1 to 0.
    if (m_timer <= 0) return;
    --m_timer;
    if (m_timer < kFadeFrames) SetOpacity(FadeOpacity(m_timer));
    if (m_timer == 0 && m_boss) m_boss->RemoveBarrier();
}

void BBarrier::HandleDispose(int32_t) {
    DeleteSprites();
}

void BBarrier::DeleteSprites() {
    // Each deletion unlinks the request and gives its slot back.
    while (SNode* request = m_sprites.GetRequests()->GetHead())
        delete request;
}

void BBarrier::Refresh(int32_t frames) {
    m_timer = frames;
    SetOpacity(FadeOpacity(frames));
}

// --- The boss's side.

void BossBase::CreateBarrier(int32_t tag, const float* position, int32_t frames) {
    // A running shield keeps the point it was built with; the position given here is not used.
    if (m_shield) {
        m_shield->SetTag(tag);
        m_shield->Refresh(frames);
        return;
    }
    auto* shield = new BBarrier(tag, position, this, frames);
    m_shield = shield;
    AddChildLayer0(shield, 0);
}

void BossBase::RemoveBarrier() {
    if (m_shield) {
        m_shield->Kill(0);
        Seams<SoundCalls>().stopSe(kSeBarrierHum, 1);
    }
    m_shield = nullptr;
}

void BossBase::RefreshBarrier(int32_t frames) {
    if (m_shield) m_shield->Refresh(frames);
}

/*
 * Shows one animated sprite at the player's position and holds the player invincible until a
 * countdown ends. HandleInit takes the sprite from the shared pool, HandleMain moves, animates and
 * fades it, and HandleDraw enters it only while m_visible is set. The batch's request list is the
 * sole record of the sprite, so the methods look it up there and cope with finding none.
 */
#include "Game/Player/PBarrier.h"

#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpPrimPool.h"

namespace {
// ColourOf reads rows up to kCharacterCount - 1, so a larger count needs more rows here.
constexpr float kColours[10][3] = {
    {1.0f, 0.5f, 0.1f}, {1.0f, 0.2f, 0.3f}, {1.0f, 0.4f, 1.0f}, {0.8f, 0.2f, 1.0f},
    {0.2f, 0.3f, 1.0f}, {0.0f, 0.8f, 1.0f}, {0.5f, 0.3f, 1.0f}, {1.0f, 1.0f, 0.2f},
    {0.0f, 1.0f, 0.3f}, {1.0f, 0.0f, 0.7f},
};
} // namespace

PBarrier::PBarrier(int32_t kind, const float* position, PlayerBase* player, int32_t frames)
    : m_kind(kind), m_timer(frames), m_position(position), m_player(player) {}

SVec4 PBarrier::ColourOf(int32_t character) {
    const float* c = kColours[character >= 0 && character < kCharacterCount ? character : 0];
    return SVec4(c[0], c[1], c[2], kOpacity);
}

PrimEntryA* PBarrier::Sprite() const {
    // The unchecked cast relies on this class putting nothing but its own PrimEntryA into the
    // batch.
    return static_cast<PrimEntryA*>(m_batch.GetRequests()->GetHead());
}

const SVec4* PBarrier::GetSpriteColour() const {
    const PrimEntryA* sprite = Sprite();
    return sprite ? &sprite->colour : nullptr;
}

void PBarrier::HandleInit(int32_t) {
    m_colour = ColourOf(m_player ? CharacterOf(m_player->GetStatus()->factoryIndex) : 0);
    SetName("PBarrier");
    m_sequence.Init(BarrierSeq);
    PrimEntryA* sprite = m_batch.AddRequest();
    if (!sprite) {
        // One growth of the shared pool; when even that yields nothing the barrier stands
        // without a sprite.
        GpSpritePoolExtend(GpSpritePoolCapacity() + kPoolGrowth);
        sprite = m_batch.AddRequest();
    }
    if (sprite) {
        sprite->rotation = 0.0f;
        sprite->position = SVec4(m_position[0], m_position[1], 0.0f, 1.0f);
        sprite->scale = SVec2(1.0f, 1.0f);
        sprite->colour = m_colour;
        sprite->cell = reinterpret_cast<const SGpCell*>(m_sequence.GetFrame());
        sprite->billboard = 0;
    } else {
        m_timer = 0;
    }
    if (m_player) m_player->SetInvincible(1);
    // Stays hidden until the first HandleMain has placed the sprite.
    m_visible = 0;
    SetResult(0);
}

void PBarrier::HandleMain(int32_t) {
    PrimEntryA* sprite = Sprite();
    if (!sprite) {
        m_visible = 0;
        return;
    }
    m_visible = 1;
    m_sequence.Advance(1.0f);
    sprite->position.x = m_position[0];
    sprite->position.y = m_position[1];
    sprite->cell = reinterpret_cast<const SGpCell*>(m_sequence.GetFrame());
    // Stops -1 from counting down, while the following and animating above go on.
    if (m_timer <= 0) return;
    --m_timer;
    if (m_timer < kFadeFrames) {
        // Runs from 1/30 at 29 frames left to 1 at none; with 15 left t is 0.5.
        const float t = static_cast<float>(kFadeFrames - m_timer) / static_cast<float>(kFadeFrames);
        m_colour.w = EaseOutSine(kOpacity, 0.0f, t);
        sprite->colour = m_colour;
    }
    if (m_timer <= 0) {
        m_visible = 0;
        if (m_player) {
            m_player->SetInvincible(0);
            m_player->DropBarrier();
        }
    }
}

void PBarrier::HandleDraw(int32_t) {
    if (!m_visible) return;
    if (SGpObj_World* world = Game::NewStatePacket()) {
        world->GetMatrix()->LoadPreset(1);
        world->EntryPrio(kPrioFieldAdd);
    }
    m_batch.EntryPrio(kPrioFieldAdd);
}

void PBarrier::HandleDispose(int32_t) {
    // The destructor calls this too; whichever comes second finds an empty list.
    DeleteSprites();
}

void PBarrier::DeleteSprites() {
    // Each deletion unlinks the request and gives its slot back.
    while (SNode* request = m_batch.GetRequests()->GetHead())
        delete request;
}

void PBarrier::SetTimer(int32_t frames) {
    PrimEntryA* sprite = Sprite();
    if (!sprite) {
        m_timer = 0;
        m_colour.w = 0.0f;
        m_visible = 0;
        return;
    }
    m_timer = frames;
    // A shorter time needs no colour here, as the next HandleMain sets it: 10 frames become 9, so
    // t = 21/30 = 0.7.
    if (frames == -1 || frames >= kFadeFrames) {
        m_colour.w = kOpacity;
        sprite->colour = m_colour;
    }
}

/*
 * Keeps the HUD's sprites as pooled records and mirrors them as quads in one primitive. Add fills
 * a record and appends its quad, Rebuild writes the quads again from the live records, and Entry
 * submits the batch. The primitive's draw count doubles as the next free quad. Init must come
 * first, since it sizes both pool and quads.
 */
#include "Game/Core/HudSpriteList.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/HudQuads.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

void HudSpriteList::Init(const SGpTexRef& texture, int32_t capacity) {
    m_texture = texture;
    m_sprites.FreeAll();
    m_sprites.Pool().Resize(capacity);
    // The quads only grow; a smaller capacity keeps the larger buffer, and the pool sets the
    // limit.
    if (m_quads.GetPrimCount() < capacity) m_quads.Alloc(capacity);
    m_quads.SetDrawCount(0);
}

HudSprite* HudSpriteList::Add(const SVec2& position, const SVec2& scale, const SGpCell& cell,
                              float opacity) {
    HudSprite* s = m_sprites.Pool().Alloc();
    if (!s) return nullptr;
    s->position = position;
    s->scale = scale;
    s->size = cell.size;
    s->pivot = cell.offset;
    for (int32_t i = 0; i < 4; ++i)
        s->uv[i] = cell.uv[i];
    // Records are reused, so the anchors are set afresh.
    s->anchorX = s->anchorY = HudSprite::kAnchorPivot;
    BuildQuad(*s, opacity);
    m_sprites.Live().PushBack(s);
    return s;
}

namespace {

float Corner(int16_t mode, float position, float extent, float pivot) {
    switch (mode) {
    case HudSprite::kAnchorFar:
        // Position 100, size 20 and scale 2 give 100 - 40 = 60, so the far edge lands on 100.
        return position - extent;
    case HudSprite::kAnchorPivot:
        return position - pivot;
    default:
        return position;
    }
}

} // namespace

void HudSpriteList::BuildQuad(const HudSprite& s, float opacity) {
    const int32_t i = m_quads.GetDrawCount();
    if (i >= m_quads.GetPrimCount()) return;
    const float w = s.size.x * s.scale.x, h = s.size.y * s.scale.y;
    const float x = Corner(s.anchorX, s.position.x, w, s.pivot.x);
    const float y = Corner(s.anchorY, s.position.y, h, s.pivot.y);
    PutCellRect(m_quads, i, x, y, x + w, y + h, s.uv, SVec4(1.0f, 1.0f, 1.0f, opacity));
    m_quads.SetDrawCount(i + 1);
}

void HudSpriteList::Clear() {
    m_sprites.FreeAll();
    m_quads.SetDrawCount(0);
}

void HudSpriteList::Entry(int32_t priority) {
    GetTransformPacket(1)->EntryPrio(priority);
    if (SGpObj* t = m_texture.GetTexture()) t->EntryPrio(priority);
    m_quads.EntryPrio(priority);
}

void HudSpriteList::Rebuild() {
    m_quads.SetDrawCount(0);
    // A record stores no opacity, so rebuilt quads are fully opaque whatever Add was given.
    m_sprites.ForEach([&](HudSprite* s) { BuildQuad(*s, 1.0f); });
}

/*
 * Blinks one atlas cell: Start arms the counter, Update counts it down and lets go of the cell,
 * and Draw fills and queues the quad on odd counts.
 */
#include "Game/Screen/FlashQuad.h"

#include "Game/Core/Game.h"
#include "Game/Screen/CellQuads.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

FlashQuad::FlashQuad() {
    m_quad.Alloc(1);
}

void FlashQuad::Start(const SGpCell* cell, const SVec2* position, int32_t frames,
                      const SVec2* offset) {
    m_cell = cell;
    m_position = SVec2(position->x + ScreenLeft(), position->y + ScreenTop());
    m_counter = frames;
    m_offset = offset;
}

void FlashQuad::Update() {
    if (!m_cell) return;
    // Started with 4, the counter runs 3, 2, 1, 0 and the fifth call reaches -1 and drops the
    // cell; later calls return early, so it stays there.
    if (--m_counter < 0) m_cell = nullptr;
}

void FlashQuad::Draw(int32_t priority) {
    if (!m_cell || (m_counter & 1) == 0) return;
    static constexpr SVec4 kColour(1, 1, 1, 0.25f);
    float x = m_position.x - m_cell->offset.x, y = m_position.y - m_cell->offset.y;
    if (m_offset) x += m_offset->x, y += m_offset->y;
    WriteCellQuad(m_quad, 0, *m_cell, x, y, kColour);
    // Without its picture the highlight would be a plain box: nothing is drawn.
    SGpObj_Texture* texture = m_cell->texture.GetTexture();
    if (!texture) return;
    texture->EntryPrio(priority);
    m_quad.EntryPrio(priority);
}

/*
 * Draws a slider from three sprites, a bar and tick columns. Create has to come first; Show places
 * everything, SetLevel moves only the knob and the bar, and Draw has to be called each frame to
 * enter the parts.
 */
#include "Game/Screen/VolumeSlider.h"

#include "Game/Core/PlayScreenRsc.h"
#include "Game/Screen/GaugeStrips.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Screen/ScreenSprite.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

enum Sprite : int32_t { kLeftEnd = 0, kRightEnd = 1, kKnob = 2 };

// Knob offset of a level: 0 at -10 to 120 at 10.
float KnobOffset(int32_t level) {
    // Six units a level: level 3 gives 78. The level is not clamped.
    return static_cast<float>(level * 6 + 60);
}

} // namespace

VolumeSlider::~VolumeSlider() {
    Release();
}

void VolumeSlider::Create(SGpSpriteBatch& batch) {
    // A second Create hands the old sprites back before it takes new ones.
    Release();
    const SGpCell* cells = StageResultCells;
    m_sprites[kLeftEnd] = TakeScreenSprite(batch, 0, 0, &cells[kResultMarkCell], 0.0f);
    m_sprites[kRightEnd] = TakeScreenSprite(batch, 0, 0, &cells[kResultSliderCell], 0.0f);
    m_sprites[kKnob] = TakeScreenSprite(batch, 0, 0, &cells[kResultMarkCell + 3], 0.0f);
    const float rows[4] = {0, 0, 0, 0};
    BuildGaugeBar(m_bar, 0, rows);
    const float xs[4] = {0, 0, 0, 0};
    BuildGaugeFrame(m_ticks, xs, 0, 0);
    m_shown = false;
}

void VolumeSlider::Release() {
    for (PrimEntryA*& s : m_sprites)
        ReturnScreenSprite(s);
    m_shown = false;
}

void VolumeSlider::Show(float x, float y, int32_t level) {
    m_x = x;
    m_y = y;
    m_knob = KnobOffset(level);
    // The sprites stay invisible until the next Draw raises their alpha.
    m_shown = true;
    if (PrimEntryA* s = m_sprites[kLeftEnd]) s->position = SVec4(x - 24, y - 4.5f, 0, 0);
    if (PrimEntryA* s = m_sprites[kRightEnd]) s->position = SVec4(x + 142, y - 4.5f, 0, 0);
    if (PrimEntryA* s = m_sprites[kKnob]) s->position.y = y + 9;
    // The inner columns stand at the knob's two extremes, offsets 0 and 120.
    const float xs[4] = {x - 7, x, x + 120, x + 127};
    PlaceGaugeFrame(m_ticks, xs, y - 10, y + 4);
    m_ticks.SetDrawCount(1);
    m_bar.SetDrawCount(1);
    // Needs m_x and m_y, so it comes after they are set.
    SetLevel(level);
}

void VolumeSlider::SetLevel(int32_t level) {
    m_knob = KnobOffset(level);
    SetSpriteX(m_sprites[kKnob], m_x + m_knob);
    const float rows[4] = {m_y - 6.5f, m_y - 6, m_y - 1, m_y - 0.5f};
    for (int32_t r = 0; r < 4; ++r) {
        // Even vertices are the left ends of the four rows; SetGaugeBarEnd moves the right ends to
        // the knob.
        m_bar.SetCursor(0, 2 * r);
        m_bar.SetPosition(m_x, rows[r], 0.0f);
    }
    SetGaugeBarEnd(m_bar, m_x + m_knob, rows);
}

void VolumeSlider::Hide() {
    for (PrimEntryA* s : m_sprites)
        SetSpriteAlpha(s, 0.0f);
    m_ticks.SetDrawCount(0);
    m_bar.SetDrawCount(0);
    m_shown = false;
}

void VolumeSlider::Draw(int32_t priority) {
    if (!m_shown) return;
    for (PrimEntryA* s : m_sprites)
        SetSpriteAlpha(s, 1.0f);
    if (SGpObj_Texture* texture = ScreenTexture(ImgSResult)) texture->EntryPrio(priority);
    m_ticks.EntryPrio(priority);
    m_bar.EntryPrio(priority);
}

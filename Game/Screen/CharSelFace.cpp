/*
 * Draws one side's portrait as a single textured quad. Set keeps pointers to the picture and the
 * tween, and Draw reads the tween afresh each time, so the tween must outlive the face's use of
 * it.
 */
#include "Game/Screen/CharSelFace.h"

#include "Game/Screen/FrontEndSelect.h"
#include "Game/Screen/ScreenImage.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

CharSelFace::CharSelFace() {
    m_quad.Alloc(1);
}

void CharSelFace::Set(int32_t side, int32_t slot, const SVec2* position, Tween* tween) {
    // Two entries per slot, side 0 first: slot 5 on side 1 gives 1 + 10 = 11. A slot of -1 gives a
    // negative entry and so no picture.
    const int32_t entry = (side & 1) + 2 * slot;
    m_texture = entry >= 0 && entry < kCharSelectFaceEntries ? CharSelectFaceTex[entry] : nullptr;
    m_position = *position;
    m_tween = tween;
}

void CharSelFace::Draw(int32_t priority, float opacity) {
    SGpObj_Texture* texture = ScreenTexture(m_texture);
    if (!texture) return;
    SVec2 at = m_position;
    SVec4 colour(1, 1, 1, 1);
    if (m_tween) {
        const SVec2* slide = m_tween->GetPosition();
        at.x += slide->x;
        at.y += slide->y;
        colour = *m_tween->GetColor();
    }
    colour.w *= opacity;
    // x0 includes the slide, so the choice below follows the drawn place, not the side.
    const float x0 = at.x - kWidth / 2, y0 = at.y - kHeight / 2;
    // The right half's portrait is taken one texel further right.
    const float texel = x0 >= 0.0f ? 1.0f : 0.0f;
    // The area's full width and height: one texel a pixel.
    const float u0 = texel / kImageWidth, u1 = (texel + kWidth) / kImageWidth;
    const float v1 = kHeight / kImageHeight;
    PlaceScreenQuad(m_quad, {x0, y0, x0 + kWidth, y0 + kHeight, u0, 0.0f, u1, v1});
    m_quad.SetCursor(0, 0);
    m_quad.SetColorV(&colour);
    texture->EntryPrio(priority);
    m_quad.EntryPrio(priority);
}

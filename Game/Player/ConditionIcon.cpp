/*
 * Set chooses the icon and its time, HandleMain counts that time down and rebuilds the quad at the
 * player's present position, and HandleDraw enters the result. A zero m_kind stops the counting,
 * while a null m_cell stops the drawing as well. The quad's draw count hides the icon in the dark
 * phases of the blink.
 */
#include "Game/Player/ConditionIcon.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
constexpr float kOffsetX = 25.0f, kOffsetY = -35.0f, kHalf = 16.0f;
} // namespace

void ConditionIcon::HandleInit(int32_t) {
    SetName("ConditionIcon");
    m_kind = 0;
    if (m_quad.Alloc(1) == 0) m_quad.SetDrawCount(0);
    m_cell = nullptr;
    m_player = dynamic_cast<PlayerBase*>(GetParent());
    SetResult(0);
}

void ConditionIcon::Set(int32_t kind, int32_t frames) {
    if (kind == 0) {
        if (frames == -1) {
            m_kind = 0;
            m_cell = nullptr;
        } else {
            // Only the time changes here: an icon that is showing keeps its kind and cell, and
            // HandleMain works out opacity and blink from the new time.
            m_timer = frames;
        }
        return;
    }
    if (kind == 1) return;
    m_timer = frames;
    m_kind = kind;
    m_blink = 1.0f;
    m_opacity = 1.0f;
    m_cell = kind == 2 ? &IrohaCell1 : kind == 3 ? &IrohaCell2 : nullptr;
    BuildQuad();
}

void ConditionIcon::HandleMain(int32_t) {
    if (m_kind == 0 || !m_cell) return;
    // A negative time is not counted down, so such an icon stays until Set is called again.
    if (m_timer >= 0) {
        --m_timer;
        if (m_timer < kFadeFrames) {
            m_opacity = Lerp(0.0f, 1.0f, float(m_timer) / float(kFadeFrames));
            // Four frames on, four off: 119 / 4 is 29, odd, so shown; 115 / 4 is 28, so hidden.
            // Times 3 to 0 are hidden, so the quad is already empty when the time runs out.
            m_blink = (m_timer / 4) % 2 != 0 ? 1.0f : 0.0f;
        } else {
            m_opacity = m_blink = 1.0f;
        }
        if (m_timer < 1) {
            m_kind = 0;
            if (m_player) m_player->SetCondition(0, -1);
        }
    }
    BuildQuad();
}

void ConditionIcon::BuildQuad() {
    if (m_blink == 0.0f || !m_player) {
        m_quad.SetDrawCount(0);
        return;
    }
    const float* at = m_player->GetPosition();
    // For a player at (100, 200) the centre is (125, 165), and the quad spans x 109 to 141 and y
    // 149 to 181.
    const float cx = at[0] + kOffsetX, cy = at[1] + kOffsetY;
    const float xs[4] = {-kHalf, kHalf, -kHalf, kHalf};
    const float ys[4] = {-kHalf, -kHalf, kHalf, kHalf};
    m_quad.SetCursor(0, 0);
    m_quad.SetColor(1.0f, 1.0f, 1.0f, m_opacity);
    for (int32_t i = 0; i < 4; ++i) {
        m_quad.SetPosition(cx + xs[i], cy + ys[i], 0.0f);
        // Both cells share one texel rectangle.
        m_quad.SetTexCoordV(&IrohaCell1.uv[i]);
        m_quad.NextVertex();
    }
    m_quad.SetDrawCount(1);
}

void ConditionIcon::HandleDraw(int32_t) {
    if (!m_cell) return;
    SGpObj_Texture* texture = m_cell->texture.GetTexture();
    if (!texture) return;
    texture->EntryPrio(kPrioField);
    m_quad.EntryPrio(kPrioField);
}

#include "Game/Player/ScorePopup.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Toolkit/Easing.h"

namespace {
constexpr int32_t kCapacity = 32;
constexpr float kAdvance = 12.0f, kLineHeight = 16.0f, kScale = 0.8f;
constexpr float kRiseFrom = 20.0f, kRiseTo = 60.0f; // above the anchor
} // namespace

void ScorePopup::HandleInit(int32_t) {
    SetName("ScorePopup");
    m_player = dynamic_cast<PlayerBase*>(GetParent());
    m_label.Setup(SpriteFontSmallTight, kCapacity, kAdvance, kLineHeight, TextLabel::kAlignCenter,
                  0);
    m_label.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_label.SetPos(0.0f, 0.0f);
    m_label.Clear();
    m_label.SetScale(kScale, kScale);
    m_label.Build();
    m_kind = 0;
    SetResult(0);
}

float ScorePopup::LabelY(int32_t age) const {
    return Lerp(m_anchor.y - kRiseFrom, m_anchor.y - kRiseTo, float(age) / float(kLife));
}

void ScorePopup::Show(int32_t kind, int32_t) {
    if (!m_player) return;
    const PlayerStatus& s = *m_player->GetStatus();
    const int32_t level = s.multiplier;
    m_label.Clear();
    // At level 1 the value alone; any other level, 0 included, shows its multiplier.
    if (level == 1)
        m_label.Printf("%d", s.itemValue);
    else
        m_label.Printf("%dx%01d", s.itemValue, level);
    if (kind == 1)
        m_kind = level == 8 ? 2 : 1;
    else
        m_kind = level == 8 ? 4 : 3;
    m_colour = ScorePopupColour[m_kind - 1];
    m_age = 0;
    const float* at = m_player->GetPosition();
    m_anchor = SVec2(at[0], at[1]);
    // Laid out at once, so a frame drawn before the next MAIN shows no stale text.
    m_label.SetPos(m_anchor.x, LabelY(0));
    m_label.SetColorV(&m_colour);
    m_label.Build();
}

void ScorePopup::HandleMain(int32_t) {
    if (m_kind == 0 || !m_player) return;
    // The select screen's demonstration holds the popup where it is.
    if (m_player->GetStatus()->state == PlayerStatus::kSelectDemo) return;
    if (m_age > kLife) {
        m_label.Clear();
        m_kind = 0;
    } else {
        m_label.SetPos(m_anchor.x, LabelY(m_age));
        m_colour = m_age % 5 > 2 ? ScorePopupBlinkColour[m_kind - 1] : ScorePopupColour[m_kind - 1];
        m_label.SetColorV(&m_colour);
        ++m_age;
    }
    m_label.Build();
}

void ScorePopup::HandleDraw(int32_t) {
    if (m_kind == 0) return;
    if (m_age > kFadeFrom) {
        m_colour.w = EaseOutSine(1.0f, 0.0f, float(m_age - kFadeFrom) / 10.0f);
        // The quads carry the colour they were laid out with.
        m_label.SetColorV(&m_colour);
        m_label.Build();
    }
    m_label.Entry(kPrioNear);
}

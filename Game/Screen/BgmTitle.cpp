#include "Game/Screen/BgmTitle.h"

#include "Game/Core/Game.h"
#include "Game/Screen/ScreenSprite.h"
#include "Game/Screen/StageOverlayLayout.h"

namespace {

// The title's right end lands near this x, whatever its width.
constexpr float kRightX = 230.0f;
constexpr float kY = 270.0f;
// Titles 0 to 4 have alternate versions at 5 to 9.
constexpr int32_t kAlternates = 5;
// The segment after the fade-out; the process ends on entering it.
constexpr int32_t kAfterFade = 3;

} // namespace

BgmTitle::~BgmTitle() {
    ReturnScreenSprite(m_sprite);
}

void BgmTitle::HandleInit(int32_t title) {
    SetName("BgmTitle");
    Game* game = Game::Instance();
    if (game->GetPlayState()->arrangedMusicOn && title >= 0 && title < kAlternates)
        title += kAlternates;
    // A title outside the table shows nothing but keeps its timeline.
    m_title = title >= 0 && title < kBgmTitleCellCount ? title : -1;
    if (m_title >= 0) {
        const float pivotX = BgmTitleLayout.rects[m_title].px;
        m_sprite = TakeScreenSprite(*game->GetSpriteBatch(kPrioScreen), kRightX - pivotX, kY,
                                    &BgmTitleCells[m_title], 0.0f);
    }
    m_phase = 0;
    SetResult(0);
}

void BgmTitle::HandleMain(int32_t) {
    if (m_phase == 0) {
        m_curve.Create(5, 0);
        m_curve.SetKey(0, 0.0f, 0.0f, kCurveLinear);
        m_curve.SetKey(1, 30.0f, 1.0f, kCurveLinear);
        m_curve.SetKey(2, 210.0f, 1.0f, kCurveLinear);
        m_curve.SetKey(3, 270.0f, 0.0f, kCurveLinear);
        m_curve.SetKey(4, 300.0f, 0.0f, kCurveLinear);
        m_phase = 1;
        return;
    }
    float opacity = 0.0f;
    int32_t state = 0;
    m_curve.Evaluate(&opacity, &state);
    SetSpriteAlpha(m_sprite, opacity);
    m_curve.Step();
    if (m_curve.GetSegment() == kAfterFade && state == 1) Kill(0);
}

void BgmTitle::HandleDispose(int32_t) {
    ReturnScreenSprite(m_sprite);
}

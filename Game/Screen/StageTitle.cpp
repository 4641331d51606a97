/*
 * Slides ten sprites along eight curves, one curve per row. HandleInit takes the sprites at a
 * waiting position, the first HandleMain writes the curve keys and returns, and later frames
 * evaluate and step the curves and set each sprite's x from them. A digit follows its plate's
 * curve, shifted by an offset stored at init. The sprites go back on disposal or in the
 * destructor.
 */
#include "Game/Screen/StageTitle.h"

#include "Game/Core/Game.h"
#include "Game/Screen/ScreenSprite.h"
#include "Game/Screen/StageOverlayLayout.h"

namespace {

constexpr float kRowY[StageTitle::kCurves] = {-200, -144, -88, -32, 24, 92, 148, 204};
// Sprites 5 and 6 share curve 5, and 8 and 9 share curve 7, so a digit travels with its plate.
constexpr int32_t kCurveOf[StageTitle::kSprites] = {0, 1, 2, 3, 4, 5, 5, 6, 7, 7};
constexpr float kStartX = 500.0f;
constexpr int32_t kStageDigit = 6, kAreaDigit = 9;
// Offset of digit d (1..5) from its plate's centre.
struct DigitOffset {
    float x, y;
};
constexpr DigitOffset kDigitOffsets[6] = {{0, 0}, {10, 10}, {9, 9}, {10, 7}, {12, 10}, {9, 10}};
// The exit segment of every curve; the process ends when the last curve leaves it.
constexpr int32_t kAfterExit = 5;

bool IsDigit(int32_t d) {
    return d >= 1 && d <= 5;
}

} // namespace

StageTitle::~StageTitle() {
    ReturnSprites();
}

void StageTitle::ReturnSprites() {
    for (PrimEntryA*& s : m_sprites)
        ReturnScreenSprite(s);
}

void StageTitle::HandleInit(int32_t code) {
    SetName("StageTitle");
    Game* game = Game::Instance();
    SGpSpriteBatch& batch = *game->GetSpriteBatch(kPrioScreen);
    for (int32_t i = 0; i < 5; ++i)
        m_sprites[i] = TakeScreenSprite(batch, kStartX, kRowY[i], &StageTitleCells[i], 1.0f);
    const SGpCell* plate = &StageTitleCells[kStageTitlePlateCell];
    m_sprites[5] = TakeScreenSprite(batch, kStartX, kRowY[5], plate, 1.0f);
    m_sprites[7] = TakeScreenSprite(batch, kStartX, kRowY[6],
                                    &StageTitleCells[kStageTitleSeparatorCell], 1.0f);
    m_sprites[8] = TakeScreenSprite(batch, kStartX, kRowY[7], plate, 1.0f);
    // A digit without a cell (outside 1 to 5) is left out.
    const int32_t digits[2] = {code / 10, code % 10};
    const int32_t slots[2] = {kStageDigit, kAreaDigit};
    float* offsets[2] = {&m_stageDigitOffset, &m_areaDigitOffset};
    for (int32_t k = 0; k < 2; ++k) {
        const int32_t d = digits[k];
        if (!IsDigit(d)) continue;
        // The x offset is stored because HandleMain sets x afresh on later frames; y is set here
        // once. A 4 as stage digit starts at x 500 - 12 = 488 and y 92 - 10 = 82.
        const DigitOffset& o = kDigitOffsets[d];
        *offsets[k] = o.x;
        m_sprites[slots[k]] =
            TakeScreenSprite(batch, kStartX - o.x, kRowY[kCurveOf[slots[k]]] - o.y,
                             &StageTitleCells[kStageTitleDigitCell + d], 1.0f);
    }
    m_phase = 0;
    SetResult(0);
}

void StageTitle::HandleMain(int32_t) {
    if (m_phase == 0) {
        // Rows enter 5 frames apart and leave 3 apart, even ones by x 400 and odd ones by -400.
        // Row 7 has its keys at frames 35, 65, 85, 95, 261, 281 and 381.
        for (int32_t i = 0; i < kCurves; ++i) {
            const float v = (i % 2 == 0) ? 400.0f : -400.0f;
            const float t = 5.0f * float(i), out = 3.0f * float(i);
            KeyCurve& c = m_curves[i];
            c.Create(7, 0);
            c.SetKey(0, t, v, kCurveEaseIn);
            c.SetKey(1, t + 30.0f, v, kCurveEaseIn);
            c.SetKey(2, t + 50.0f, v / 5.0f, kCurveEaseIn);
            c.SetKey(3, t + 60.0f, 0.0f, kCurveEaseOut);
            c.SetKey(4, 240.0f + out, 0.0f, kCurveEaseIn);
            c.SetKey(5, 260.0f + out, v, kCurveEaseIn);
            c.SetKey(6, 360.0f + out, v, kCurveEaseIn);
        }
        m_phase = 1;
        return;
    }
    float x[kCurves] = {};
    int32_t lastState = 0;
    for (int32_t i = 0; i < kCurves; ++i) {
        int32_t state = 0;
        m_curves[i].Evaluate(&x[i], &state);
        m_curves[i].Step();
        if (i == kCurves - 1) lastState = state;
    }
    for (int32_t s = 0; s < kSprites; ++s) {
        float at = x[kCurveOf[s]];
        if (s == kStageDigit) at -= m_stageDigitOffset;
        if (s == kAreaDigit) at -= m_areaDigitOffset;
        SetSpriteX(m_sprites[s], at);
    }
    // Watching the last curve is enough, since its keys come latest. The segment is tested too,
    // because earlier segments also have an end.
    if (m_curves[kCurves - 1].GetSegment() == kAfterExit && lastState == 1) Kill(0);
}

void StageTitle::HandleDispose(int32_t) {
    ReturnSprites();
}

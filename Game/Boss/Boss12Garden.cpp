// Pattern 3: the boss rises, plants a garden of flowers that sway round it, and rocks from
// side to side firing; a garden shot down early gives way to a ring of circling flowers.
#include "Game/Boss/Boss12.h"
#include "Game/Boss/Boss12Flower.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/FixedTurns.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <span>

namespace {

constexpr float kRise = 70.0f, kRingDrop = 20.0f, kApproach = 0.025f;
constexpr int32_t kGardenStart = 119;
// The sways the pattern runs up to, counted in repeat (it starts at 1 after pattern 1).
constexpr int32_t kSways = 5;

struct GardenRow {
    int32_t frame;
    float x;
    int32_t shotDelay, slot, startDelay;
};

constexpr GardenRow kGarden[] = {
    {2, -210, 10, 0, 62}, {4, 90, 20, 3, 60},   {6, -150, 15, 1, 56},
    {8, 150, 15, 4, 56},  {10, 210, 10, 5, 62}, {12, -90, 20, 2, 60},
};
constexpr GardenRow kGardenEasy[] = {
    {2, 90, 20, 2, 60},
    {4, -150, 15, 0, 56},
    {6, 150, 15, 3, 56},
    {8, -90, 20, 1, 60},
};

} // namespace

void Boss12::StartGarden() {
    m_patternFrame = 0;
    m_step = -1;
    m_ringAllowed = 1;
    m_ringWaves = 0;
    m_moveTarget = SVec2(m_home.x, m_home.y - kRise);
    BlendLoop(2, 0);
}

void Boss12::PlantGarden() {
    const bool easy = PlayMode() == kPlayModeEasy;
    for (const GardenRow& r :
         easy ? std::span<const GardenRow>(kGardenEasy) : std::span<const GardenRow>(kGarden))
        if (r.frame == m_patternFrame)
            AddFlower(kLayerFlowers, Flower::kGarden, r.x, r.shotDelay, r.slot, r.startDelay);
    if (m_patternFrame == (easy ? 9 : 13)) NextStep();
}

void Boss12::PatternGarden() {
    m_position.x += (m_moveTarget.x - m_position.x) * kApproach;
    m_position.y += (m_moveTarget.y - m_position.y) * kApproach;
    switch (m_step) {
    case -1:
        if (m_patternFrame > kGardenStart) {
            NextStep();
            PlayEffect(kSeBossFlowerRise);
        }
        break;
    case 0:
        PlantGarden();
        break;
    case 1:
        m_duration = static_cast<int32_t>(RandSigned() * 50.0f) + 300;
        m_ampX = 2.0f * RandSigned() + 20.0f;
        StoreStart();
        NextStep();
        break;
    case 2: {
        const float t = static_cast<float>(m_patternFrame) / static_cast<float>(m_duration);
        m_position.x = m_moveStart.x + SinTurn(t) * m_ampX;
        if (m_patternFrame == m_duration) {
            NextStep();
            ++m_repeat;
        }
        if (PlayMode() != kPlayModeEasy) {
            const int32_t f = m_patternFrame;
            if (f == 1 || f == 67 || f == 133 || f == 199) FirePair(Bullets(), 19, 0);
        }
        break;
    }
    case 3:
        if (m_repeat == kSways) {
            // The sways are done: the garden is cleared by force and raises no ring.
            KillLayer(kLayerFlowers, 1);
            KillLayer(kLayerShots, 0);
            m_ringAllowed = 0;
            NextStep();
        } else {
            SetStep(1);
        }
        break;
    default:
        break;
    }
    if (m_step > 0) WatchGarden();
}

// All flowers gone: the forced clearing ends the pattern; the player's first clearing
// raises the ring, the second ends it.
void Boss12::WatchGarden() {
    if (LayerChildCount(kLayerFlowers) != 0) return;
    if (!m_ringAllowed) {
        SetPattern(4);
        return;
    }
    ++m_ringWaves;
    m_moveTarget.y = m_home.y + kRingDrop;
    if (m_ringWaves >= 2) {
        SetPattern(4);
        return;
    }
    PlayEffect(kSeBossFlowerRise);
    const bool easy = PlayMode() == kPlayModeEasy;
    for (int32_t i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) / 4.0f;
        AddFlower(kLayerFlowers, Flower::kOuterRing, 0.0f, 0, 0, TurnsToFixed16(a));
        if (!easy)
            AddFlower(kLayerFlowers, Flower::kInnerRing, 0.0f, 0, 0,
                      TurnsToFixed16(a + 1.0f / 8.0f));
    }
}

// Pattern 5, the last phase: the boss circles its home on a widening, half-height ellipse,
// releasing growing hearts of bullets and, the longer it circles, ever more frequent
// flowers thrown at the players.
#include "Game/Boss/Boss12.h"
#include "Game/Boss/Boss12Flower.h"
#include "Game/Boss/HeartShot.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/FixedTurns.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <new>

namespace {

constexpr float kApproach = 0.025f, kWiden = 0.0125f, kThrownSpeed = 5.0f;
constexpr int32_t kLapFrames = 360;
constexpr int32_t kHeartEvery = 45, kHeartEveryEasy = 65;

// From the circling frame `from` on, a thrown flower every `every` frames with the spread.
struct ThrownRow {
    int32_t from, every;
    float spread;
};
constexpr ThrownRow kThrown[] = {{1681, 15, 0.25f}, {1081, 30, 0.125f}, {601, 80, 0.0f}};

} // namespace

void Boss12::StartSpiral() {
    m_radius = 0.0f;
    m_ampX = 0.0f;
    m_duration = 0;
    m_repeat = 0;
    m_flowerTimer = 0;
    m_humStarted = 0;
}

void Boss12::Circle() {
    if (m_motion.GetMotion() == -1) PlayLoop(16, 0);
    const bool easy = PlayMode() == kPlayModeEasy;
    // The cadence counts this process's own frames, so it keeps its beat across the steps.
    const int32_t since = static_cast<int32_t>(GetFrameCount()) - m_spiralStart;
    if (since % (easy ? kHeartEveryEasy : kHeartEvery) == 0) {
        auto* shot = new (std::nothrow) HeartShot;
        if (shot && AddChildLayer0(shot, 0) != 0 && !shot->GetParent()) delete shot;
    }
    ++m_repeat;
    ++m_flowerTimer;
}

void Boss12::PatternSpiral() {
    switch (m_step) {
    case 0:
        m_aim = SVec4(m_home.x, m_home.y, m_home.z, m_home.w);
        NextStep();
        break;
    case 1:
        m_position.x += (m_aim.x - m_position.x) * kApproach;
        m_position.y += (m_aim.y - m_position.y) * kApproach;
        if (m_patternFrame == 60) {
            NextStep();
            BlendOnce(15);
            m_spiralStart = static_cast<int32_t>(GetFrameCount());
            PlayVoice(kVoicePhrase + 3);
        }
        break;
    case 2:
        m_ampX = 20.0f * RandSigned() + 50.0f;
        NextStep();
        break;
    case 3:
        if (m_patternFrame == 12 && !m_humStarted) {
            m_humStarted = 1;
            PlayEffect(kSeBossHum, true);
        }
        // A new radius every 121 frames.
        if (m_patternFrame == 120) SetStep(2);
        break;
    default:
        break;
    }
    if (m_step == 2 || m_step == 3) Circle();
    if (PlayMode() != kPlayModeEasy) {
        for (const ThrownRow& r : kThrown) {
            if (m_repeat < r.from) continue;
            if (m_flowerTimer >= r.every) {
                m_flowerTimer = 0;
                AddFlower(kLayerShots, Flower::kThrown, kThrownSpeed, 0, 0,
                          TurnsToFixed16(r.spread));
            }
            break;
        }
    }
    if (m_step > 1) {
        const float a = static_cast<float>(m_duration) / static_cast<float>(kLapFrames);
        SetPosition(m_home.x + CosTurn(a) * m_radius, m_home.y + SinTurn(a) * m_radius * 0.5f);
        ++m_duration;
        m_radius += (m_ampX - m_radius) * kWiden;
    }
}

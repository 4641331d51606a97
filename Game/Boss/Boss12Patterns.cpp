// The stage boss's pattern steps, and its first-phase patterns: the figure-eight barrage
// (0), the heart volleys (1, also part of the second phase) and the dashes that drop
// falling flowers (2). The later phases' patterns have files of their own.
#include "Game/Boss/Boss12.h"
#include "Game/Boss/Boss12Flower.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Frames in one lap of the figure-eight. Position, motion changes and shots are read off the frame
// within the lap, so a new length needs new cue frames too.
constexpr int32_t kLap = 480;
// The flowers' constructor hit points (INIT replaces them), and the falling start speed.
constexpr int32_t kFlowerHpArg = 256, kThrownHpArg = 117;
constexpr float kFallSpeed = 8.0f;

float Distance(float ax, float ay, float bx, float by) {
    return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
}

// Frames of a move of length d when dmin takes 60 and dmax 150; a move that took no frame
// would never reach its end frame.
int32_t MoveFrames(float d, float dmin, float dmax) {
    // With dmin 100 and dmax 500, a move of 300 lies half way between them and takes 105 frames.
    return std::max(1, static_cast<int32_t>(Lerp(60.0f, 150.0f, (d - dmin) / (dmax - dmin))));
}

} // namespace

void Boss12::AddFlower(uint32_t layer, int32_t mode, float param, int32_t shotDelay, int32_t slot,
                       int32_t arg) {
    const int32_t hp = mode == Flower::kThrown ? kThrownHpArg : kFlowerHpArg;
    auto* flower = new (std::nothrow) Flower(mode, &m_position, hp, param, shotDelay, slot);
    // A nonzero result counts as failure. The flower is deleted here only if it was left without a
    // parent; one that has a parent is not this method's to free.
    if (flower && CreateChild(layer, flower, arg) != 0 && !flower->GetParent()) delete flower;
}

// The counters are cleared before the start routine runs, so that routine may set its own:
// StartGarden puts m_step at -1, which would be lost the other way round.
void Boss12::SetPattern(int32_t index) {
    m_pattern = index;
    m_step = 0;
    m_repeat = 0;
    m_patternFrame = 0;
    // Patterns 1 and 4 start with nothing.
    switch (index) {
    case 0:
        StartFigureEight();
        break;
    case 2:
        StartDashes();
        break;
    case 3:
        StartGarden();
        break;
    case 5:
        StartSpiral();
        break;
    default:
        break;
    }
}

void Boss12::UpdatePattern() {
    switch (m_pattern) {
    case 0:
        PatternFigureEight();
        break;
    case 1:
        PatternHeartVolleys();
        break;
    case 2:
        PatternDashes();
        break;
    case 3:
        PatternGarden();
        break;
    case 4:
        PatternThrows();
        break;
    case 5:
        PatternSpiral();
        break;
    default:
        break;
    }
    // Counted after the pattern has run. A pattern started by SetPattern from inside another one
    // therefore sees frame 1 first, not 0.
    ++m_patternFrame;
    UpdateFacing();
}

// --- Pattern 0.

void Boss12::RollFigureEight() {
    m_ampX = 150.0f + 50.0f * RandSigned();
    m_ampY = 25.0f + 5.0f * RandSigned();
}

// Rolls the size itself because, entered from the dashes, the first frame seen is 1 and the roll
// at the start of a lap is missed. Motion 7 waits in the queue until 6 has ended.
void Boss12::StartFigureEight() {
    RollFigureEight();
    BlendOnceIntro(6, 1);
    SetNextMotion(7);
    PlayVoice(kVoicePhrase);
}

// Fires the entries first and first + 1 with the same offset, which is why the callers' numbers go
// up in twos: 31 stands for 31 and 32.
void Boss12::FirePair(const ZakoRsc* file, int32_t first, int32_t offset) {
    FireFrom(this, &m_position.x, file, first, offset);
    FireFrom(this, &m_position.x, file, first + 1, offset);
}

void Boss12::PatternFigureEight() {
    const int32_t c = m_patternFrame % kLap;
    // -1 means the one-off motion has ended and the queued loop is due. Queued values other than 4
    // and 7 start nothing.
    if (m_motion.GetMotion() == -1) {
        const int32_t m = TakeNextMotion();
        if (m == 4 || m == 7) PlayLoop(m, 0);
    }
    // x falls until frame 120 of the lap, rises until 360 and falls again. Loop 2 comes in 30
    // frames before each turn and the sideways motion starts 30 frames after it.
    if (c == 90 || c == 330) {
        BlendLoop(2, 0);
    } else if (c == 150) {
        BlendOnce(3);
        SetNextMotion(4);
    } else if (c == 390) {
        BlendOnce(6);
        SetNextMotion(7);
    }
    // The vertical sine runs at twice the rate, which draws the eight. At c = 60, t is 1/8: the
    // boss is about 0.71 of m_ampX to the left and a full m_ampY below home.
    const float t = static_cast<float>(c) / static_cast<float>(kLap);
    SetPosition(m_home.x - SinTurn(t) * m_ampX, m_home.y + SinTurn(2.0f * t) * m_ampY);
    // Both sines are zero here, so the new size takes over without a jump.
    if (c == 0) RollFigureEight();
    const int32_t r = TurnsToFixed16(RandSigned() * 0.0625f);
    // The easy mode fires its three pairs from the variant file every 80 frames.
    const bool easy = PlayMode() == kPlayModeEasy;
    // The shots repeat twice a lap: outside the easy mode at c = 1, 51 and 101, then at 241, 291
    // and 341. A pair of 0 means nothing is due.
    const int32_t k = c % 240;
    const int32_t pair = easy ? (k == 1     ? 31
                                 : k == 81  ? 33
                                 : k == 161 ? 35
                                            : 0)
                              : (k == 1     ? 31
                                 : k == 51  ? 33
                                 : k == 101 ? 35
                                            : 0);
    if (pair != 0) FirePair(Bullets(easy), pair, r);
    // The first test keeps frame 0 from counting as a finished lap. m_repeat becomes 1 at frame
    // 480 and 2 at 960, so the pattern lasts two laps.
    if (m_patternFrame >= kLap && c == 0 && ++m_repeat > 1) {
        SetPattern(1);
        BlendLoop(2, 0);
    }
}

// --- Pattern 1.

void Boss12::FireHeartVolley(int32_t variant) {
    const int32_t p = SelectTargetPlayer();
    const float a = AimAtPlayer(p);
    const float lean = variant == 0 ? 1.0f / 32.0f : -1.0f / 32.0f;
    // The lean of 1/32 turn (11.25 degrees) changes side with the variant. One offset serves all
    // the nodes, so the heart flies as a whole instead of closing in on the player.
    const float o = -a + lean + RandSigned() * (1.0f / 128.0f);
    const int32_t offset = TurnsToFixed16(o);
    const bool easy = PlayMode() == kPlayModeEasy;
    const ZakoRsc* file = Bullets();
    for (int32_t i = 0; i < kNodes; i += easy ? 2 : 1)
        FireFrom(this, NodeTranslation(i), file, easy || i % 2 == 0 ? 6 : 7, offset);
}

void Boss12::PatternHeartVolleys() {
    // Read once before the switch, so a motion started by a step below is not taken for an ended
    // one in the same call.
    const bool ended = m_motion.GetMotion() == -1;
    const bool easy = PlayMode() == kPlayModeEasy;
    switch (m_step) {
    case 0:
        if (m_patternFrame > 30) {
            BlendOnce(15);
            NextStep();
        }
        break;
    case 1:
        // The hum runs on through step 2 and is stopped when step 3 ends; a new way out of these
        // steps has to stop it as well.
        if (m_patternFrame == 12) PlayEffect(kSeBossHum, true);
        if (ended) {
            BlendLoop(16, 2);
            NextStep();
            FireHeartVolley(0);
        }
        break;
    case 2:
        if (ended) {
            BlendLoop(16, 3);
            NextStep();
        }
        if (m_patternFrame == 40) FireHeartVolley(1);
        break;
    case 3:
        if (ended) {
            Seams<SoundCalls>().stopSe(kSeBossHum, 1);
            BlendLoopIntro(2, 17, 0);
            NextStep();
        }
        if (m_patternFrame == 10) {
            FireFrom(this, &m_position.x, Bullets(), 12, 0);
            if (!easy) FireFrom(this, &m_position.x, Bullets(), 13, 0);
        } else if (m_patternFrame == 42 && m_phase == 1) {
            FireFrom(this, &m_position.x, Bullets(), 10, 0);
            if (!easy) FireFrom(this, &m_position.x, Bullets(), 11, 0);
        }
        break;
    case 4:
        if (m_phase == 0 && m_patternFrame == 90) {
            // SetPattern zeroes m_repeat, so the increment must follow it. The dashes then count
            // from 1 and, stopping at 5, run four times.
            SetPattern(2);
            ++m_repeat;
        } else if (m_phase == 1 && m_patternFrame == 120) {
            SetPattern(3);
            ++m_repeat;
        }
        break;
    default:
        break;
    }
}

// --- Pattern 2.

void Boss12::StartDashes() {
    m_side = RandSigned() >= 0.0f ? 1 : 0;
}

void Boss12::DashMotionStep() {
    if (m_motion.GetMotion() != -1) return;
    const int32_t m = TakeNextMotion();
    // Played once rather than looped, so that it too comes to an end: step 3 of the dashes waits
    // for that.
    if (m == 2)
        BlendOnce(2);
    else if (m == 4 || m == 7)
        PlayLoop(m, 0);
}

void Boss12::PatternDashes() {
    const Boss12Area& left = Area(0);
    const Boss12Area& right = Area(1);
    const float f = static_cast<float>(m_patternFrame);
    switch (m_step) {
    case 0:
        if (m_patternFrame == 30) {
            PlayVoice(kVoicePhrase + 1);
            NextStep();
        }
        break;
    case 1: {
        RandomPointIn(m_side, &m_moveTarget);
        NextStep();
        // The start must be stored before the distance is taken from it. A move as long as the gap
        // between the areas gets 60 frames, one between their outermost corners 150.
        StoreStart();
        const float d = Distance(m_moveStart.x, m_moveStart.y, m_moveTarget.x, m_moveTarget.y);
        const float dmax = Distance(left.x0, left.y0, right.x1, right.y1);
        m_duration = MoveFrames(d, right.x0 - left.x1, dmax);
        if (m_side == 0) {
            BlendOnce(6);
            SetNextMotion(7);
        } else {
            BlendOnce(3);
            SetNextMotion(4);
        }
        break;
    }
    case 2: {
        DashMotionStep();
        const float t = f / static_cast<float>(m_duration);
        m_position.x = EaseOutSine(m_moveStart.x, m_moveTarget.x, t);
        m_position.y = EaseOutSine(m_moveStart.y, m_moveTarget.y, t);
        // Ten frames before landing the flight loop gives way to its closing motion: 8 after loop
        // 7, otherwise 5.
        if (m_patternFrame == m_duration - 10) {
            BlendOnce(m_motion.GetMotion() == 7 ? 8 : 5);
            SetNextMotion(2);
        }
        if (m_patternFrame == m_duration) NextStep();
        break;
    }
    case 3:
        if (m_motion.GetMotion() == -1) {
            BlendOnce(9);
            NextStep();
        }
        break;
    case 4:
        if (m_patternFrame == 20) {
            AddFlower(kLayerFlowers, Flower::kFalling, kFallSpeed, 0, 0, 0);
        }
        if (m_motion.GetMotion() == -1) PlayLoop(2, 0);
        if (m_patternFrame == 90) {
            if (++m_repeat == 5) {
                NextStep();
            } else {
                SetStep(1);
                m_side = 1 - m_side;
            }
        }
        break;
    case 5: {
        // The way home is timed like a dash, but scaled by the left area's top corners whichever
        // side the boss is on: 60 frames from the inner corner's distance, 150 from the outer's.
        const float d = Distance(m_home.x, m_home.y, m_position.x, m_position.y);
        const float d1 = Distance(left.x0, left.y0, m_home.x, m_home.y);
        const float d2 = Distance(left.x1, left.y0, m_home.x, m_home.y);
        m_duration = MoveFrames(d, d2, d1);
        NextStep();
        StoreStart();
        m_moveTarget = SVec2(m_home.x, m_home.y);
        break;
    }
    case 6: {
        const float t = f / static_cast<float>(m_duration);
        m_position.x = EaseOutSine(m_moveStart.x, m_moveTarget.x, t);
        m_position.y = EaseOutSine(m_moveStart.y, m_moveTarget.y, t);
        if (m_patternFrame == m_duration) NextStep();
        break;
    }
    case 7:
        // Closes the first phase's cycle of patterns 0, 1 and 2.
        if (m_patternFrame == 60) SetPattern(0);
        break;
    default:
        break;
    }
}

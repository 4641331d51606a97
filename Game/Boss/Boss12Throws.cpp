// Pattern 4: three throws of the spiked chain. The boss drifts to a point of the wide
// area, winds the chain up, turns towards a player, throws it to the field's inset edge
// along the line through the player, and pulls it back.
#include "Game/Boss/Boss12.h"
#include "Game/Core/Game.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>

namespace {

constexpr float kInset = 64.0f, kApproach = 0.025f, kArrived = 0.5f;
constexpr int32_t kThrows = 3;
// Facing a player cannot be had: half a turn from the rest orientation.
constexpr float kFacingNoTarget = 0.25f;

} // namespace

SVec2 Boss12::ThrowVector(const SVec2& from, const SVec2& aim) {
    const float dx = aim.x - from.x, dy = aim.y - from.y;
    const float left = ScreenLeft() + kInset, right = ScreenRight() - kInset;
    const float ty = (dy >= 0.0f ? ScreenBottom() - kInset : ScreenTop() + kInset) - from.y;
    // The aim on the boss: straight down; level with it: sideways to the edge.
    if (dy == 0.0f && dx == 0.0f) return SVec2(0.0f, ty);
    if (dy == 0.0f) return SVec2((dx > 0.0f ? right : left) - from.x, 0.0f);
    SVec2 t(dx / dy * ty, ty);
    // A vertical line meets no side edge (dx is 0 only there).
    if (dx != 0.0f && from.x + t.x < left) {
        t.x = left - from.x;
        t.y = dy / dx * t.x;
    } else if (dx != 0.0f && from.x + t.x > right) {
        t.x = right - from.x;
        t.y = dy / dx * t.x;
    }
    return t;
}

void Boss12::Throw() {
    NextStep();
    PlayOnce(12);
    Seams<SoundCalls>().stopSe(kSeBossWindUp, 1);
    PlayEffect(kSeBossThrow, true);
    const SVec2 t = ThrowVector(SVec2(m_position.x, m_position.y), SVec2(m_aim.x, m_aim.y));
    m_fx.SetMode(Boss12Fx::kThrow);
    m_fx.SetThrow(t.x, t.y);
}

void Boss12::PatternThrows() {
    const bool ended = m_motion.GetMotion() == -1;
    switch (m_step) {
    case 0:
        if (m_patternFrame == 60) NextStep();
        break;
    case 1:
        RandomPointIn(2, &m_moveTarget);
        NextStep();
        break;
    case 2: {
        m_position.x += (m_moveTarget.x - m_position.x) * kApproach;
        m_position.y += (m_moveTarget.y - m_position.y) * kApproach;
        // Arriving early winds the chain up at once, as frame 60 would: step 3 waits for
        // the wind-up motion's end.
        const bool arrived = std::fabs(m_moveTarget.x - m_position.x) < kArrived &&
                             std::fabs(m_moveTarget.y - m_position.y) < kArrived;
        if (arrived || m_patternFrame == 60) {
            NextStep();
            BlendOnce(10);
            m_fx.SetMode(Boss12Fx::kSpin);
            PlayVoice(kVoicePhrase + 2);
        }
        break;
    }
    case 3:
        if (ended) {
            PlayLoop(11, 2);
            PlayEffect(kSeBossWindUp, true);
            NextStep();
        }
        break;
    case 4:
        m_targetPlayer = PickTargetPlayer();
        NextStep();
        break;
    case 5:
        if (const SVec4* p =
                IsPlayerAlive(m_targetPlayer) ? GetPlayerPosition(m_targetPlayer) : nullptr) {
            m_aim = SVec4(p->x, p->y, p->z, p->w);
            SetFacing(AngleTurns(m_position.y - m_aim.y, m_position.x - m_aim.x));
        } else {
            SetFacing(kFacingNoTarget);
        }
        if (ended) {
            // The chain starts out in the next frame.
            Throw();
            return;
        }
        break;
    case 6:
        if (ended) {
            PlayLoop(13, 4);
            NextStep();
        }
        break;
    case 7:
        if (ended) {
            Seams<SoundCalls>().stopSe(kSeBossThrow, 1);
            PlayOnce(14);
            m_fx.SetMode(Boss12Fx::kPullBack);
            NextStep();
        }
        break;
    case 8:
        if (ended) {
            PlayLoop(2, 0);
            NextStep();
            ResetFacing();
        }
        break;
    case 9:
        if (++m_repeat == kThrows) {
            SetPattern(1);
            ResetFacing();
        } else {
            SetStep(1);
        }
        m_fx.SetMode(Boss12Fx::kOff);
        break;
    default:
        break;
    }
    if (m_step >= 2 && m_step <= 8) m_fx.Update();
}

// VARO on the character-select screen (player state 9): four demonstrations the screen
// asks for, each a looping timeline that writes his input block and lets the shot,
// movement and motion steps, the familiar and the shots do the rest. The familiar ones
// put up a target for it.
#include "Game/Core/Player.h"
#include "Game/Player/PVaro.h"
#include "Game/Player/SelectDemo.h"

namespace {
constexpr float kTargetY = -220.0f;
constexpr int32_t kPressEvery = 10;
enum Mode : int32_t { kShots = 1, kFamiliar = 2, kFamiliarMoving = 3, kRest = 4 };
} // namespace

void PVaro::EnterSelectDemo(int32_t) {
    EnterPreview();
    StartRequestedDemo();
}

void PVaro::UpdateSelectDemo(int32_t) {
    if (!m_selectPose.TakeRequest()) {
        StepDemoMode(m_selectPose.running);
        return;
    }
    const int32_t mode = m_selectPose.running;
    if (mode == kFamiliar || mode == kFamiliarMoving) KillEffects();
    EnterDemoMode(mode);
}

void PVaro::EnterDemoMode(int32_t mode) {
    switch (mode) {
    case kShots:
        SetVisible(1);
        m_motionPlayer.Play(1, 0, 0, 0);
        SetDemoKeys(m_selectPose.curve, {0, 60, 150});
        SetAttackMode(kShooting);
        RemoveDemoTarget();
        ClearDemoEnemyShots();
        EndVelnoMode();
        break;
    case kFamiliar:
        EnterFamiliarDemo({0, 60, 150});
        break;
    case kFamiliarMoving:
        EnterFamiliarDemo({0, 20, 80, 100, 130, 160});
        break;
    case kRest:
        // The model stays as it was.
        m_motionPlayer.PlayBlend(1, 0, MotionPlayer::kBlendFrames, 0, 0);
        RemoveDemoTarget();
        ClearDemoEnemyShots();
        KillSideShots(*this);
        break;
    default:
        break;
    }
}

void PVaro::StepDemoMode(int32_t mode) {
    switch (mode) {
    case kShots:
        StepShotDemo(*this, kPressEvery);
        break;
    case kFamiliar:
        StepFamiliarDemo();
        break;
    case kFamiliarMoving:
        StepMovingFamiliarDemo();
        break;
    default:
        break;
    }
}

void PVaro::EnterFamiliarDemo(std::initializer_list<float> keys) {
    SetVisible(1);
    m_motionPlayer.Play(1, 0, 0, 0);
    RemoveDemoTarget();
    ClearDemoEnemyShots();
    m_demoTarget = SpawnDemoTarget(m_enemyGen, "VaroEnemy", GetPosition()[0], kTargetY);
    SetDemoKeys(m_selectPose.curve, keys);
    SetAttackMode(kShooting);
    CommandVelno(kVelnoRest);
}

// Segment 0: the button up, then the familiar on its last frame; segment 1: the shot held,
// and the familiar called back on its last frame.
void PVaro::StepFamiliarDemo() {
    KeyCurve& curve = m_selectPose.curve;
    const DemoFrame at = ReadDemoFrame(curve);
    if (at.segment == 0 && at.last) {
        SetAttackMode(kVelnoAttack);
    } else if (at.segment == 1 && at.last) {
        SetAttackMode(kShooting);
        CommandVelno(kVelnoRelease);
    } else if (at.segment <= 1) {
        if (at.segment == 0)
            m_input.shot = -1;
        else
            HoldDemoShot(m_input);
        m_input.direction = 0;
        SelectMotion();
    }
    curve.Step();
}

// Up with the familiar called, the shot held while it attacks and while he comes back
// down, the familiar called back, and a rest before the loop.
void PVaro::StepMovingFamiliarDemo() {
    // The pad of segments 0 to 4, and whether the shot is held.
    static constexpr DemoPad kPads[5] = {{8, 0, -1}, {0, 0, 0}, {2, 0, 1}, {0, 0, 0}, {0, 0, 0}};
    static constexpr bool kHeld[5] = {false, true, true, true, false};
    KeyCurve& curve = m_selectPose.curve;
    const DemoFrame at = ReadDemoFrame(curve);
    if (at.segment == 0 && at.last) {
        SetAttackMode(kVelnoAttack);
        // At the normal speed, not the familiar's.
        SetVelnoActive(0);
    } else if (at.segment == 3 && at.last) {
        SetAttackMode(kShooting);
        CommandVelno(kVelnoRelease);
    } else if (at.segment <= 4 && !(at.segment == 2 && at.last)) {
        const DemoPad& pad = kPads[at.segment];
        const bool flying = pad.direction != 0;
        if (flying) {
            WriteDemoPad(m_input, pad);
            m_input.moving = 1;
        } else {
            m_input.direction = 0;
        }
        if (kHeld[at.segment]) HoldDemoShot(m_input);
        if (flying) Move();
        SelectMotion();
    }
    curve.Step();
}

// OSPEL on the character-select screen (player state 9): shots, the familiar attack with
// her options turned up and down or round the four directions, and rest. She never moves:
// the written directions reach only her options and the motion choice. Her options are
// updated every frame whatever runs.
#include "Game/Player/POspel.h"
#include "Game/Player/SelectDemo.h"
#include "Game/Player/VelnoBase.h"

namespace {

constexpr int32_t kPressEvery = 12;
enum Mode : int32_t { kShots = 1, kUpAndDown = 2, kAround = 3, kRest = 4 };
constexpr int32_t kVelnoReturn = 3;

// The pad by segment (from 1): still, then up and down, or right, up, left and down.
constexpr DemoPad kUpAndDownPads[] = {{0, 0, 0}, {0, 0, 0}, {8, 0, -1}, {2, 0, 1}};
constexpr DemoPad kAroundPads[] = {{0, 0, 0},  {0, 0, 0},  {6, 1, 0},
                                   {8, 0, -1}, {4, -1, 0}, {2, 0, 1}};
constexpr int32_t kUpAndDownLast = 3, kAroundLast = 5;

} // namespace

void POspel::EnterSelectDemo(int32_t) {
    EnterPreview();
    PrepareOptions();
    StartRequestedDemo();
}

void POspel::UpdateSelectDemo(int32_t) {
    const bool changed = m_selectPose.TakeRequest();
    const int32_t mode = m_selectPose.running;
    if (changed) {
        if (mode == kUpAndDown || mode == kAround) CancelEffects();
        EnterDemoMode(mode);
    } else if (mode == kShots) {
        StepShotDemo(*this, kPressEvery);
    } else if (mode == kUpAndDown) {
        StepFamiliarDemo(kUpAndDownLast);
    } else if (mode == kAround) {
        StepFamiliarDemo(kAroundLast);
    }
    UpdateOptions();
}

void POspel::EnterDemoMode(int32_t mode) {
    KeyCurve& curve = m_selectPose.curve;
    switch (mode) {
    case kShots:
        SetVisible(1);
        m_motionPlayer.Play(1, 0, 0, 0);
        ResetOptions();
        SetDemoKeys(curve, {0, 60, 120});
        SetAttackMode(kShooting);
        break;
    case kUpAndDown:
    case kAround:
        SetVisible(1);
        m_motionPlayer.Play(1, 0, 0, 0);
        if (mode == kUpAndDown) {
            SetDemoKeys(curve, {0, 60, 90, 180, 240});
            // The last 60 frames hold the value of 180.
            curve.SetKey(4, 240, 180, kCurveLinear);
        } else {
            SetDemoKeys(curve, {0, 60, 90, 120, 150, 180, 210});
        }
        SetAttackMode(kShooting);
        ResetOptions();
        m_targetAngle = m_currentAngle = 0.0f;
        break;
    case kRest:
        // The model stays as it was.
        m_motionPlayer.PlayBlend(1, 0, MotionPlayer::kBlendFrames, 0, 0);
        KillSideShots(*this);
        break;
    default:
        break;
    }
}

void POspel::StepFamiliarDemo(int32_t lastSegment) {
    KeyCurve& curve = m_selectPose.curve;
    const DemoFrame at = ReadDemoFrame(curve);
    PlayerInput& in = m_input;
    if (at.segment == 0 && at.last) {
        // Her option update orders the familiar's attacks from here.
        SetAttackMode(kVelnoAttack);
        curve.Step();
        return;
    }
    if (at.segment == 0) {
        IdleDemoInput(in);
    } else if (at.segment == lastSegment && at.last) {
        SetAttackMode(kShooting);
        if (m_velno) m_velno->Command(kVelnoReturn, 0);
        m_moving = false;
        in.dx = in.dy = 0;
    } else if (at.segment <= lastSegment) {
        WriteDemoPad(in, (lastSegment == kAroundLast ? kAroundPads : kUpAndDownPads)[at.segment]);
        HoldDemoShot(in);
        in.moving = 1;
        m_moving = true;
        ShotControl();
    }
    PlayerBase::SelectMotion();
    ReadDirection();
    UpdateOptions();
    curve.Step();
}

// ZALINE on the character-select screen (player state 9): the aimed shots at a target, the
// familiar attack flown round a square (plain, or with the familiar's intro motion) and
// rest. While the familiar attacks it steers her by the written directions.
#include "Game/Player/PZaline.h"
#include "Game/Player/SelectDemo.h"
#include "Game/Player/VelnoBase.h"

namespace {

constexpr float kTargetY = -200.0f;
constexpr int32_t kOnce = 0, kLoop = 1;
constexpr int32_t kPressEvery = 10;
enum Mode : int32_t { kShots = 1, kFamiliar = 2, kFamiliarIntro = 3, kRest = 4 };
constexpr int32_t kLastSegment = 6;

// The pad of segments 1 to 6: still, then right, up, left, down and right again.
constexpr DemoPad kSquare[kLastSegment + 1] = {{0, 0, 0},  {0, 0, 0}, {6, 1, 0}, {8, 0, -1},
                                               {4, -1, 0}, {2, 0, 1}, {6, 1, 0}};

} // namespace

void PZaline::EnterSelectDemo(int32_t) {
    EnterPreview();
    StartRequestedDemo();
}

void PZaline::UpdateSelectDemo(int32_t) {
    const bool changed = m_selectPose.TakeRequest();
    const int32_t mode = m_selectPose.running;
    if (changed) {
        if (mode == kFamiliar || mode == kFamiliarIntro) CancelRingEffects();
        EnterDemoMode(mode);
        return;
    }
    if (mode == kShots)
        StepShotDemo(*this, kPressEvery);
    else if (mode == kFamiliar || mode == kFamiliarIntro)
        StepFamiliarDemo(mode == kFamiliarIntro);
}

void PZaline::EnterDemoMode(int32_t mode) {
    switch (mode) {
    case kShots:
        SetVisible(1);
        m_motionPlayer.Play(kLoop, 0, 0, 0);
        RemoveDemoTarget();
        m_demoTarget = SpawnDemoTarget(m_enemyGen, "ZalineEnemy", GetPosition()[0], kTargetY);
        SetDemoKeys(m_selectPose.curve, {0, 60, 120});
        SetAttackMode(kShooting);
        break;
    case kFamiliar:
    case kFamiliarIntro:
        SetVisible(1);
        m_motionPlayer.Play(kLoop, 0, 0, 0);
        RemoveDemoTarget();
        if (mode == kFamiliar)
            SetDemoKeys(m_selectPose.curve, {0, 30, 100, 115, 145, 175, 205, 220});
        else
            SetDemoKeys(m_selectPose.curve, {0, 60, 120, 130, 140, 160, 170, 180});
        SetAttackMode(kShooting);
        break;
    case kRest:
        // The model stays as it was.
        m_motionPlayer.PlayBlend(kLoop, 0, MotionPlayer::kBlendFrames, 0, 0);
        RemoveDemoTarget();
        KillSideShots(*this);
        break;
    default:
        break;
    }
}

void PZaline::StepFamiliarDemo(bool withIntro) {
    KeyCurve& curve = m_selectPose.curve;
    const DemoFrame at = ReadDemoFrame(curve);
    PlayerInput& in = m_input;
    if (at.segment == 0 && at.last) {
        SetVelnoActive(1);
        SetAttackMode(kVelnoAttack);
        if (withIntro)
            m_motionPlayer.PlayWithIntroBlend(2, kMotionVelnoLoop, kMotionVelnoStart,
                                              MotionPlayer::kBlendFrames, 0, 0);
        else
            m_motionPlayer.PlayBlend(kOnce, kMotionVelnoStart, MotionPlayer::kBlendFrames, 0, 0);
        if (m_velno) m_velno->Command(1, 0);
        in.moving = 0;
        in.dx = in.dy = 0;
        MoveAndFace();
    } else if (at.segment == 0) {
        IdleDemoInput(in);
        SelectMotion();
        MoveAndFace();
    } else if (at.segment == kLastSegment && at.last) {
        if (withIntro) in.direction = 0;
        in.dx = in.dy = 0;
        SetVelnoActive(0);
        if (m_velno) m_velno->Command(4, 0);
        m_motionPlayer.PlayBlend(kLoop, 0, MotionPlayer::kBlendFrames, 0, 0);
        SetAttackMode(kShooting);
        // With the intro she takes one step right on her own.
        if (withIntro) WriteDemoPad(in, {6, 1, 0});
        MoveAndFace();
    } else if (at.segment <= kLastSegment) {
        WriteDemoPad(in, kSquare[at.segment]);
        HoldDemoShot(in);
        in.moving = 1;
        MoveAndFace();
        if (!withIntro && m_motionPlayer.GetMotion() == -1)
            m_motionPlayer.Play(kLoop, kMotionVelnoLoop, 0, 0);
    }
    curve.Step();
}

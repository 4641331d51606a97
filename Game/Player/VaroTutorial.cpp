// VARO on the how-to-play screen (player state 10). The screen picks one lesson after the
// other; each writes its button presses into the input block on exact frames of its own
// counter and runs the shot, familiar and motion steps itself. The input block is cleared
// at the start of every frame in this state, so a press or a hold lasts only its frame.
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Player/BombBase.h"
#include "Game/Player/PVaro.h"
#include "Game/Player/VelnoBase.h"
#include "Vrek/Kernel/SRand.h"

namespace {

constexpr float kTutorialX = 120.0f, kTutorialY = 100.0f;
constexpr int32_t kShotButton = 0, kBombButton = 1;
// The shot and familiar lesson: the wait, the volley windows (the last six frames of
// every 50), the familiar's 60 frames and the pause before the next pass.
constexpr int32_t kFirstWait = 60;
constexpr int32_t kVolleyEnd = 149;
constexpr int32_t kFamiliarFrames = 60;
constexpr int32_t kPauseFrames = 30;
constexpr int32_t kRepeatsToRestart = 2;
constexpr int32_t kBombAt = 90, kBombShownUntil = 109;
constexpr int32_t kTensionAt = 60, kTensionShownUntil = 80, kMuteAt = 110;

enum Step : int32_t { kWaiting = -1, kVolleys = 0, kFamiliar = 1, kPause = 2, kResting = 3 };

// The last six frames of every 50 of the counter.
bool InVolleyWindow(int32_t c) {
    return c % 50 >= 44;
}

bool InSpan(int32_t c, int32_t first, int32_t last) {
    return c >= first && c <= last;
}

} // namespace

void PVaro::EnterTutorial(int32_t) {
    ResetForPlay(0);
    SetVisible(0);
    m_motionPlayer.Play(1, 0, 0, 0);
    SetAttackMode(kShooting);
    PlaceTurned(kTutorialX, kTutorialY);
    // The screen's first SetTutorialState runs the first lesson's entry.
    m_tutorialState = 0;
    m_guideVariant = 0;
    m_buttonShown[kShotButton] = m_buttonShown[kBombButton] = 0;
}

void PVaro::SetTutorialState(int32_t state) {
    m_tutorialState = state;
    if (state < 0 || state > 7) return;
    const auto commonEntry = [this](bool dropBarrier) {
        m_buttonShown[kShotButton] = m_buttonShown[kBombButton] = 0;
        ResetForEntry(0);
        KillEffects();
        if (dropBarrier) {
            SetAuxFlag(0);
            DropBarrier();
        }
        SetAttackMode(kShooting);
    };
    const auto restart = [this](int32_t guide) {
        m_motionPlayer.Play(1, 0, 0, 0);
        m_tutorialFrame = m_tutorialRepeats = 0;
        m_guideVariant = guide;
    };
    switch (state) {
    case 0:
        SetVisible(1);
        m_tutorialFrame = m_tutorialRepeats = 0;
        m_tutorialStep = kWaiting;
        break;
    case 1:
        commonEntry(false);
        CommandVelno(kVelnoCancel);
        restart(1);
        m_tutorialStep = 0;
        break;
    case 2:
        commonEntry(true);
        SetBombMode(kBombCancel);
        restart(0);
        break;
    case 3:
        commonEntry(false);
        restart(0);
        break;
    case 4:
        commonEntry(false);
        restart(0);
        m_tutorialStep = 0;
        break;
    case 5:
        commonEntry(false);
        CommandVelno(kVelnoCancel);
        restart(0);
        // Every showing of the lesson draws the same numbers.
        Srand(0);
        break;
    case 6:
        m_buttonShown[kShotButton] = m_buttonShown[kBombButton] = 0;
        m_tutorialFrame = m_tutorialRepeats = 0;
        m_guideVariant = 0;
        m_tutorialStep = 0;
        SetPhase(*Game::Instance(), Game::kPhasePlay);
        break;
    default:
        break;
    }
}

void PVaro::UpdateTutorial(int32_t) {
    if (m_tutorialState < 0 || m_tutorialState > 6) return;
    ++m_tutorialFrame;
    switch (m_tutorialState) {
    case 0:
        ShotAndFamiliarLesson();
        break;
    case 1:
        BombLesson();
        break;
    case 2: {
        const int32_t c = m_tutorialFrame;
        TutorialPress(InSpan(c, 50, 55) || InSpan(c, 80, 85) || InSpan(c, 230, 235) ||
                      InSpan(c, 270, 275));
        ShotControl();
        break;
    }
    case 3:
        TutorialPress(InVolleyWindow(m_tutorialFrame));
        ShotControl();
        break;
    case 4:
        FamiliarLesson();
        break;
    case 5:
        HiTensionLesson();
        break;
    case 6:
        ReviewLesson();
        break;
    default:
        break;
    }
}

void PVaro::TutorialPress(bool on) {
    if (on) m_input.shot = 0;
    m_buttonShown[kShotButton] = on ? 1 : 0;
}

void PVaro::TutorialHold() {
    m_input.shotHeld = 1;
    m_input.shot = 1;
    m_input.direction = 0;
}

// The end of a familiar pass: back to shooting, the familiar called home, the standing
// motion.
void PVaro::TutorialRecall() {
    SetAttackMode(kShooting);
    CommandVelno(kVelnoRelease);
    m_motionPlayer.Play(1, 0, 0, 0);
}

void PVaro::ShotAndFamiliarLesson() {
    int32_t& c = m_tutorialFrame;
    switch (m_tutorialStep) {
    case kWaiting:
        if (c == kFirstWait) {
            c = 0;
            m_tutorialStep = kVolleys;
        }
        break;
    case kVolleys:
        TutorialPress(InVolleyWindow(c));
        ShotControl();
        if (c == kVolleyEnd) {
            m_tutorialStep = kFamiliar;
            c = 0;
            SetAttackMode(kVelnoAttack);
        }
        break;
    case kFamiliar:
        if (c < kFamiliarFrames) m_buttonShown[kShotButton] = 1;
        if (c == 1) TutorialHold();
        if (c == kFamiliarFrames) {
            TutorialRecall();
            c = 0;
            m_tutorialStep = kPause;
            m_buttonShown[kShotButton] = 0;
        }
        SelectMotion();
        break;
    case kPause:
        if (c == kPauseFrames) {
            EndShotMode();
            c = 0;
            // The count starts at 0, so the lesson plays once and then rests.
            ++m_tutorialRepeats;
            m_tutorialStep = m_tutorialRepeats == kRepeatsToRestart ? kVolleys : kResting;
        }
        break;
    default:
        break;
    }
}

void PVaro::BombLesson() {
    const int32_t c = m_tutorialFrame;
    // The bomb runs its own script from here and hands the attack mode back itself: the
    // bomb-mode step of play does not run in this state.
    if (c == kBombAt) LaunchBomb();
    m_buttonShown[kBombButton] = InSpan(c, kBombAt, kBombShownUntil) ? 1 : 0;
}

void PVaro::FamiliarLesson() {
    // Two passes: {first press, last press, release}.
    static constexpr int32_t kPasses[2][3] = {{1, 5, 150}, {90, 95, 260}};
    const int32_t c = m_tutorialFrame;
    if (m_tutorialStep == 0 || m_tutorialStep == 1) {
        const int32_t* pass = kPasses[m_tutorialStep];
        if (InSpan(c, pass[0], pass[1])) {
            TutorialPress(true);
            if (c == pass[1]) SetAttackMode(kVelnoAttack);
        }
        if (c == pass[1] + 1) TutorialHold();
        // After the second pass the counter runs on past every frame the lesson names.
        if (c == pass[2]) {
            m_buttonShown[kShotButton] = 0;
            m_input.shotHeld = 0;
            TutorialRecall();
            if (m_tutorialStep == 0) {
                m_tutorialFrame = 0;
                m_tutorialStep = 1;
            }
        }
    }
    SelectMotion();
    ShotControl();
}

void PVaro::HiTensionLesson() {
    const int32_t c = m_tutorialFrame;
    if (c == kTensionAt) {
        m_input.shot = 0;
        StartHiTension();
        m_buttonShown[kShotButton] = m_buttonShown[kBombButton] = 1;
    }
    if (c == kTensionShownUntil) m_buttonShown[kShotButton] = m_buttonShown[kBombButton] = 0;
    // The phase that mutes the sound effects; the next lesson returns to play.
    if (c == kMuteAt) SetPhase(*Game::Instance(), Game::kPhaseFrozen);
}

void PVaro::ReviewLesson() {
    int32_t& c = m_tutorialFrame;
    if (m_tutorialStep == 0) {
        TutorialPress(InSpan(c, 60, 65) || InSpan(c, 120, 125));
        if (c > 126) {
            c = 0;
            m_tutorialStep = 1;
        }
    } else if (m_tutorialStep == 1) {
        if (InSpan(c, 54, 59)) {
            TutorialPress(true);
            if (c == 59) SetAttackMode(kVelnoAttack);
        }
        if (c == 66) TutorialHold();
        if (c == 240) {
            m_input.shotHeld = 0;
            m_buttonShown[kShotButton] = 0;
            TutorialRecall();
        }
        SelectMotion();
    }
    ShotControl();
}

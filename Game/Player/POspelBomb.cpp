// OSPEL's bomb: the charge, the gathering and the time stop, one step a frame, and its
// undoing when a hold or the boss's break ends it early.
#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Player/POspel.h"

namespace {
// A wait phase ends once the counter exceeds its length. Since the step that opens a phase sets
// the counter to 0 and the shared increment then makes it 1, kStopped runs 301 times: its calls
// see 1 to 301, and the last one selects kEnd.
constexpr int32_t kChargeFrames = 50, kGatherFrames = 100, kStopFrames = 300;
constexpr int32_t kStopShotBurst = 4, kStopShotCadence = 3;
constexpr int32_t kEndBarrierFrames = 60;
} // namespace

void POspel::UpdateBombMode() {
    Game* game = Game::Instance();
    const SoundCalls& sound = Seams<SoundCalls>();
    switch (m_bombPhase) {
    case kCharge:
        m_motionPlayer.Play(0, 15, 0, 0);
        m_bombPhase = kChargeWait;
        break;
    case kChargeWait:
        if (m_bombCounter > kChargeFrames) m_bombPhase = kGather;
        break;
    case kGather:
        m_motionPlayer.Play(0, 16, 0, 0);
        m_bombCounter = 0;
        m_bombPhase = kGatherWait;
        break;
    case kGatherWait:
        if (m_bombCounter > kGatherFrames) m_bombPhase = kStop;
        break;
    case kStop:
        for (int32_t voice : kSilencedLoops)
            sound.setEffectVolumeTemp(voice, 0);
        PlaySe(kSeTimeStopLoop);
        sound.pauseAllMusic();
        m_soundsSilenced = true;
        m_motionPlayer.Play(0, 17, 0, 0);
        m_bombCounter = 0;
        m_timeStopApplied = false;
        m_bombPhase = kStopped;
        break;
    case kStopped:
        // Tried again each frame while a stop is already running, so hers begins when that one
        // ends. The flag marks the stop as hers, and UndoBomb lifts no other.
        if (!m_timeStopApplied && !game->IsTimeStopped()) {
            game->SetTimeStop(true);
            m_timeStopApplied = true;
        }
        // Refilling before StepStopShots puts the cadence at its full value, so the first shot of
        // the burst leaves in this same frame.
        if (m_input.shot == 0) {
            m_stopShotsLeft = kStopShotBurst;
            m_stopShotCadence = kStopShotCadence;
        }
        StepStopShots();
        Move();
        SelectMotion();
        if (m_bombCounter > kStopFrames) m_bombPhase = kEnd;
        break;
    case kEnd:
        UndoBomb();
        SetBarrier(kEndBarrierFrames);
        SetAttackMode(kShooting);
        // Leaves before the shared increment, as the bomb is over and the mode has changed.
        return;
    default:
        break;
    }
    ++m_bombCounter;
}

// Fires when the cadence reads its full value. From 4 shots and cadence 3 it reads 3, 2, 1, 3 and
// so on, so the shots leave on frames 0, 3, 6 and 9.
void POspel::StepStopShots() {
    if (m_stopShotsLeft <= 0) return;
    const int32_t read = m_stopShotCadence--;
    if (read == kStopShotCadence) {
        FireTimeStopShot();
        --m_stopShotsLeft;
    }
    if (m_stopShotCadence == 0) m_stopShotCadence = kStopShotCadence;
}

void POspel::EndBombMode() {
    // A hold cancels her bomb in every phase, as it cancels the other characters'.
    if (m_attackMode != kBombing) return;
    UndoBomb();
    SetAttackMode(kShooting);
    CancelEffects();
}

// Both flags are cleared once their effect is undone, so a second call changes neither sound nor
// time again.
void POspel::UndoBomb() {
    Game* game = Game::Instance();
    if (m_soundsSilenced) {
        const SoundCalls& sound = Seams<SoundCalls>();
        // The volume comes from the settings as they stand now, not from a value saved when the
        // loops were silenced.
        const int32_t volume = SeVolume16(*game->GetSettings());
        for (int32_t voice : kSilencedLoops)
            sound.setEffectVolume(voice, volume);
        sound.stopSe(kSeTimeStopLoop, 1);
        sound.resumeAllMusic();
        m_soundsSilenced = false;
    }
    // Only a stop of her own: the other side's might still be running.
    if (m_timeStopApplied) game->SetTimeStop(false);
    m_timeStopApplied = false;
    m_setB.DeleteAll();
    m_stopShotsLeft = m_stopShotCadence = 0;
}

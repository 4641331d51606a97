/*
 * Plays and fades the stage's music through the music manager and runs the game-over sequence.
 * UpdateGameOver is meant to be called once a frame: the first call in the game-over phase sets up
 * the clock and moves the Game to the stage-end phase, and the calls after it step that clock and
 * act at the ends of its segments.
 */
#include "Game/Stage/StageBase.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/StageResidents.h"
#include "Sound/BgmMan.h"

namespace {

constexpr int32_t kGameOverChannel = 0;
constexpr int32_t kGameOverTrack = 18;
constexpr int32_t kSilent = -10000;

} // namespace

void StageBase::PlayMusic(int32_t channel, int32_t track, int32_t loop) {
    BgmMan* bgm = GetBgmMan();
    bgm->Play(channel, bgm->GetTrackVolume(track), loop);
}

void StageBase::FadeOutMusic(int32_t channel, int32_t frames) {
    GetBgmMan()->FadeOut(channel, frames, kSilent);
}

bool StageBase::IsMusicPlaying(int32_t channel) {
    BgmMan* bgm = GetBgmMan();
    return bgm->IsPlaying(channel);
}

void StageBase::StopOtherMusic() {
    GetBgmMan()->StopOthers(1u << kGameOverChannel);
}

bool StageBase::UpdateGameOver() {
    Game* game = Game::Instance();
    switch (game->GetPhase()) {
    case Game::kPhasePlay:
    case Game::kPhaseHeld:
        return false;
    case Game::kPhaseFrozen:
        return true;
    case Game::kPhaseGameOver: {
        StopOtherMusic();
        // Leaving kPhaseGameOver makes this set-up run once; the next call finds the clock ready.
        SetPhase(*game, kPhaseStageEnd);
        GetMapMng()->SetStopped(false);
        m_gameOverClock.Create(4, 0);
        // Only the key times steer the sequence: segment 0 ends at 10, segment 1 at 120 and
        // segment 2 at 300, and the segment number picks the action.
        m_gameOverClock.SetKey(0, 0.0f, 0.0f, kCurveLinear);
        m_gameOverClock.SetKey(1, 10.0f, 10.0f, kCurveLinear);
        m_gameOverClock.SetKey(2, 120.0f, 10.0f, kCurveLinear);
        m_gameOverClock.SetKey(3, 300.0f, 10.0f, kCurveLinear);
        return false;
    }
    case kPhaseStageEnd: {
        float value = 0.0f;
        int32_t state = 0;
        m_gameOverClock.Evaluate(&value, &state);
        bool requested = false;
        // Each segment acts on its last frame only.
        if (state == 1) {
            switch (m_gameOverClock.GetSegment()) {
            case 0:
                if (!IsMusicPlaying(kGameOverChannel))
                    PlayMusic(kGameOverChannel, kGameOverTrack, 0);
                break;
            case 1:
                game->Fade(0, 0.0f, 120);
                break;
            case 2:
                game->PostRequest(kRequestGameEnd, kGameEndResult, 0, 0, 0);
                requested = true;
                break;
            default:
                break;
            }
        }
        // Stepped after the action, so the clock is read at 0 on its first frame.
        m_gameOverClock.Step();
        return requested;
    }
    default:
        return true;
    }
}

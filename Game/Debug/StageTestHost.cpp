#include "Game/Debug/StageTestHost.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Debug/TestStagePlay.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/StageResidents.h"
#include "Sound/BgmMan.h"

void StageTestHost::HandleInit(int32_t) {
    InitTestStage();
    SetResult(0);
}

void StageTestHost::HandleEnd(int32_t arg) {
    Game* game = Game::Instance();
    switch (game->GetPhase()) {
    case Game::kPhasePlay:
    case Game::kPhaseHeld:
        if (!m_started) {
            if (LoadsPending()) return;
            // The module fixtures start the test stages without the residents.
            if (MapMng* map = GetMapMng()) map->StartCameraTrack(MapMng::kStageTrack, 0.0f);
            StartTestPlay(*game);
            m_started = 1;
        }
        SendToChildren(EVENT_END, arg);
        break;
    case Game::kPhaseGameOver:
        m_gameOverFrame = 0;
        if (BgmMan* bgm = GetBgmMan()) bgm->SilenceAndStopAll();
        SetPhase(*game, kPhaseStageEnd);
        break;
    case kPhaseStageEnd:
        StepGameOver(*game);
        break;
    default: // the continue countdown: the Game does not step the stage then
        break;
    }
}

void StageTestHost::StepGameOver(Game& game) {
    ++m_gameOverFrame;
    if (m_gameOverFrame == kMusicFrame) {
        if (BgmMan* bgm = GetBgmMan()) {
            bgm->OpenTrack(0, kGameOverTrack, 0);
            bgm->Play(0, 0, 1);
        }
    } else if (m_gameOverFrame == kFadeFrame) {
        game.Fade(0, 0.0f, 120);
    } else if (m_gameOverFrame == kClearFrame) {
        ClearStage(game); // ends this stage too
        if (GameInterface* hud = GetGameInterface()) {
            hud->ResetSide(0);
            hud->ResetSide(1);
        }
        game.KillPlayer(0);
        game.KillPlayer(1);
        // Not left black for good: back to the debug menu, which has no fade of its own, so
        // the picture comes back with it at once.
        game.PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
        game.Fade(0, 1.0f, 0);
    }
}

void StageTestHost::HandleDispose(int32_t) {
    if (BgmMan* bgm = GetBgmMan()) bgm->SilenceAndStopAll();
}

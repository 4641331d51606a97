// The HUD's decision for a side out of lives: out at once, the whole game over, or the
// twenty-second continue countdown, and what the countdown's end leaves behind.
#include "Game/Core/Continue.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/HudLinks.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageLinks.h"

namespace {

// Adds a new child on the HUD's layer 0; one that could not be linked is deleted.
template <class T> T* Adopt(SProc& hud, T* child, int32_t arg) {
    if (!child) return nullptr;
    hud.AddChildLayer0(child, arg);
    // The parent link is the test of success: a child that did not end up under this HUD is freed
    // here, so the caller gets a linked child or null and never has to delete one itself.
    if (child->GetParent() == &hud) return child;
    delete child;
    return nullptr;
}

// The phase and the map stop together; ConfirmJoin releases the same two when a player enters a
// frozen game.
void HoldForContinue(Game& game) {
    SetPhase(game, Game::kPhaseFrozen);
    Links<StageLinks>().setMapStopped(true);
}

} // namespace

void GameInterface::ShowGameOverAt(int32_t side) {
    PrintPrompt(m_prompts[side], side == 0 ? -150.0f : 150.0f, -200.0f, "GAME OVER");
}

void GameInterface::OnGameOver(int32_t side) {
    Game* game = Game::Instance();
    if (side != 0 && side != 1) return;
    const int32_t other = side ^ 1;
    const PlayState& play = *game->GetPlayState();
    const bool practice = play.playMode == kPlayModePractice;
    if (practice || game->GetSettings()->continueEnabled == 0) {
        // A count of 1, read before KillPlayer, means the falling side was the last in play, so
        // the whole game ends. Otherwise the partner plays on and only this side gets the text and
        // a waiting state.
        if (play.playersInPlay == 1) {
            game->KillPlayer(side);
            m_panelState[side] = kPanelNone;
            StartGameOver();
        } else {
            game->KillPlayer(side);
            ShowGameOverAt(side);
            m_panelState[side] = practice ? kPanelWaitPractice : kPanelWaitNoContinue;
        }
        return;
    }
    // At most one countdown is tracked. A second side that runs out while one is up does not add
    // another: the running one is widened to both players.
    if (!m_continue) {
        const bool twoPlayers = play.playersInPlay == 2;
        const bool otherJoining =
            m_panelState[other] == kPanelJoinCharacter || m_panelState[other] == kPanelJoinType;
        // With two in play and side 1 out, the countdown sits on side 1. With one in play and
        // nobody choosing a character, it takes the full screen.
        const int32_t shownOn = twoPlayers || otherJoining ? side : Continue::kFullScreen;
        if (Continue* countdown = Links<HudLinks>().newContinue()) {
            countdown->SetPlayer(side);
            countdown->SetSide(shownOn);
            countdown->SetFrames(Continue::kFrames);
            countdown->Reset();
            m_continue = Adopt(*this, countdown, Continue::kFrames);
        }
        // A partner still in play must not be frozen by this side's countdown.
        if (!twoPlayers) HoldForContinue(*game);
    } else {
        // The time starts again in full, so the side that fell out first gets it back as well.
        m_continue->SetFrames(Continue::kFrames);
        m_continue->SetPlayer(Continue::kBothPlayers);
        m_continue->SetSide(Continue::kFullScreen);
        m_continue->Reset();
        HoldForContinue(*game);
    }
    m_panelState[side] = kPanelPressToContinue;
}

void GameInterface::OnContinueResult(bool timedOut) {
    // Player and side are read while the pointer is still set. Without a timeout the panel states
    // stay as they are and only the pointer is dropped.
    if (timedOut && m_continue) {
        const int32_t player = m_continue->GetPlayer();
        const int32_t side = m_continue->GetSide();
        if (player == 0 || player == 1) {
            m_panelState[player] = kPanelNone;
            if (side == Continue::kFullScreen) {
                StartGameOver();
            } else if (side == 0 || side == 1) {
                ShowGameOverAt(side);
                // This replaces the kPanelNone set above: with the other side still busy, the
                // loser may enter again through JoinInput.
                m_panelState[player] = kPanelPressToStart;
            }
        } else if (side == Continue::kFullScreen) {
            m_panelState[0] = m_panelState[1] = kPanelNone;
            StartGameOver();
        }
    }
    m_continue = nullptr;
}

void GameInterface::KillContinue() {
    if (!m_continue) return;
    m_continue->Kill(0);
    m_continue = nullptr;
}

void GameInterface::StartGameOver() {
    SetPhase(*Game::Instance(), Game::kPhaseGameOver);
    m_panelState[0] = m_panelState[1] = kPanelNone;
    RestoreSeVolume();
    ClearBossDisplay();
    Adopt(*this, Links<HudLinks>().newGameOverDisplay(), 0);
}

void GameInterface::StartStageResult() {
    const Game* game = Game::Instance();
    // Side 0 wins when both are present; the chosen side goes to the new process as its argument.
    const int32_t side = game->IsPlayerPresent(0) ? 0 : game->IsPlayerPresent(1) ? 1 : -1;
    if (side < 0) return;
    CreateProcOf(*this, 0, GetSceneFactory(SceneClass::StageResult),
                 SceneClassName(SceneClass::StageResult), side);
}

void GameInterface::RestoreSeVolume() {
    RestoreEffectVolumes(*Game::Instance());
}

// The Game's operations on the play state and the play records.
#include "Game/Core/Game.h"

void Game::InitPlayState() {
    m_playState.Init(m_settings.startLives, m_settings.startStock);
}

void Game::ResetPlayState() {
    m_playState.ResetForGame();
}

// Only the play record belongs to the given side. The four values before it are shared, so
// resetting one side restarts them for both.
void Game::ResetPlayRecord(int32_t side) {
    m_playState.carefulStock = 1;
    m_playState.extendProgress = 0.0f;
    m_playState.sideBySideFrames = 0;
    m_playState.printScreenFlag = 0;
    m_playRecords[side & 1].Reset(m_playState.startStock);
}

void Game::ResetStageCounters(int32_t side) {
    m_playRecords[side & 1].ResetStageCounters();
}

void Game::CopyPlayRecord(int32_t sourceSide) {
    // Other values are refused, since the target is found as 1 - sourceSide.
    if (sourceSide != 0 && sourceSide != 1) return;
    m_playRecords[1 - sourceSide].CopyKeepingOwnCounters(m_playRecords[sourceSide]);
}

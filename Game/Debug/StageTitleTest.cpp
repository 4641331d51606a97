/*
 * A two-step test process: the end pass waits for pending loads and from then on polls SHOT, while
 * the main pass polls C in both steps.
 */
#include "Game/Debug/StageTitleTest.h"

#include "Game/Core/Game.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Debug/TestStagePlay.h"

void StageTitleTest::HandleInit(int32_t) {
    SetName("StageTitleTest");
    LoadNothing();
    m_step = kLoading;
    SetResult(0);
}

void StageTitleTest::HandleMain(int32_t arg) {
    const SPad* pad = Game::GetPadRaw(0);
    if (pad && pad->GetButtonC() == 0) Kill(0);
    SendToChildren(EVENT_MAIN, arg);
}

void StageTitleTest::HandleEnd(int32_t arg) {
    if (m_step == kLoading) {
        // The early return also keeps the END event from the children until the loads are done.
        if (LoadsPending()) return;
        m_step = kWaiting;
    } else if (const SPad* pad = Game::GetPadRaw(0);
               pad && pad->GetShot() == 0 && GetState() < STATE_KILLED) {
        // A C of the same frame has ended the test already: no caption then.
        Kill(0);
        Game* game = Game::Instance();
        CreateStageActor(*game, StageActor::StageTitle, GAME_LAYER_SCREEN, kStageCode);
    }
    SendToChildren(EVENT_END, arg);
}

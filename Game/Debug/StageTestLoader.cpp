/*
 * Sets the test stage up, then holds stage play back in END until no load is pending; MAIN steps
 * the waves before the children.
 */
#include "Game/Debug/StageTestLoader.h"

#include "Game/Core/Game.h"
#include "Game/Debug/TestStagePlay.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/StageResidents.h"

void StageTestLoader::HandleInit(int32_t) {
    InitTestStage();
    // Item drops on, as the item manager starts.
    if (ItemMan* items = GetItemMan()) items->SetEnabled(true);
    SetResult(0);
}

void StageTestLoader::HandleMain(int32_t arg) {
    m_waves.Update();
    SendToChildren(EVENT_MAIN, arg);
}

void StageTestLoader::HandleEnd(int32_t arg) {
    if (!m_started) {
        // Leaving here also keeps END from the children until play has started.
        if (LoadsPending()) return;
        StartTestPlay(*Game::Instance());
        m_started = 1;
    }
    SendToChildren(EVENT_END, arg);
}

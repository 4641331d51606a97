#include "Game/Debug/OniTest.h"

#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Debug/TestStagePlay.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/StageResidents.h"

void OniTest::HandleInit(int32_t) {
    SetName("OniTest");
    LoadNothing();
    m_step = kLoading;
    SetResult(0);
}

void OniTest::HandleMain(int32_t arg) {
    const SPad* pad = Game::GetPadRaw(0);
    Game* game = Game::Instance();
    if (pad && pad->GetButtonC() == 0) {
        // The oni stop first, and their looping sound with them.
        if (OniMan* oni = GetOniMan()) oni->SetState(0);
        Kill(0);
        game->KillPlayer(0);
        game->KillPlayer(1);
    }
    SendToChildren(EVENT_MAIN, arg);
}

void OniTest::HandleEnd(int32_t arg) {
    Game* game = Game::Instance();
    if (m_step == kLoading) {
        if (LoadsPending()) return;
        StartTestPlay(*game);
        m_step = kRunning;
    } else if (const SPad* pad = Game::GetPadRaw(0); pad && pad->GetShot() == 0) {
        if (OniMan* oni = GetOniMan()) oni->SetState(1);
        // The test's own code asks for no player; there may be none to spare.
        if (Player* p = game->GetPlayer1()) p->SetNoDamage(1);
    }
    SendToChildren(EVENT_END, arg);
}

/*
 * Starts stage play from END rather than INIT: INIT sets the resource group up with an empty
 * table, then END polls the manager without blocking until nothing is pending and starts play
 * once, guarded by m_loaded.
 */
#include "Game/Debug/StageBare.h"

#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Vrek/Resource/SRscMan.h"

namespace {

// Only the end row: the stage loads nothing.
const SRscEntry kBareList[] = {{}};

} // namespace

void StageBare::HandleInit(int32_t) {
    SetName("StageBare");
    if (SRscMan* rsc = GetRscMan()) {
        rsc->SetupGroup(kGroup, nullptr, 0);
        rsc->CreateFromTable(kGroup, kBareList, -1);
    }
    m_loaded = 0;
    m_spareWords[0] = m_spareWords[1] = 0;
    m_spareMark = -1;
    m_text.Init(&DebugFont16[1], 20);
    SetResult(0);
}

void StageBare::HandleEnd(int32_t arg) {
    SRscMan* rsc = GetRscMan();
    Game* game = Game::Instance();
    // A missing manager counts as loaded. Children get END below even while the load is still
    // pending.
    if (m_loaded == 0 && (!rsc || rsc->WaitAll(false))) {
        StartStagePlay(*game);
        if (game->IsPlayer1Active())
            if (Player* p = game->GetPlayer1()) p->SetState(2, 0);
        if (game->IsPlayer2Active())
            if (Player* p = game->GetPlayer2()) p->SetState(2, 0);
        ++m_loaded;
    }
    SendToChildren(EVENT_END, arg);
}

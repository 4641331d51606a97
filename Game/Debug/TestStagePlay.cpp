/*
 * Brings a test stage from its empty load to running play, with each step tolerating a missing
 * resource manager or player object.
 */
#include "Game/Debug/TestStagePlay.h"

#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/Player.h"
#include "Vrek/Resource/SRscMan.h"

namespace {

constexpr uint32_t kDebugGroup = 3;
const SRscEntry kNoResources[] = {SRscEntry()};

} // namespace

void LoadNothing() {
    if (SRscMan* rsc = GetRscMan()) {
        rsc->SetupGroup(kDebugGroup, nullptr, 0);
        rsc->CreateFromTable(kDebugGroup, kNoResources, -1);
    }
}

bool LoadsPending() {
    SRscMan* rsc = GetRscMan();
    // Without a resource manager nothing counts as pending, so a waiting stage goes on.
    return rsc && !rsc->WaitAll(false);
}

void EnterPlayersInPlay(Game& game) {
    if (game.IsPlayer1Active())
        if (Player* p = game.GetPlayer1()) p->SetState(PlayerStatus::kEntry, 0);
    if (game.IsPlayer2Active())
        if (Player* p = game.GetPlayer2()) p->SetState(PlayerStatus::kEntry, 0);
}

void StartTestPlay(Game& game) {
    StartStagePlay(game);
    EnterPlayersInPlay(game);
}

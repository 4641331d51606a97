#include "Game/Debug/StageHBoss.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Core/StageCode.h"
#include "Game/Debug/TestStagePlay.h"
#include "Game/Stage/Stage01Rsc.h"

namespace {

constexpr uint32_t kBossGroup = 3;

} // namespace

void StageHBoss::HandleInit(int32_t arg) {
    SetName("StageHBoss");
    const bool boss = (arg & 1) != 0;
    m_list = boss ? Boss12Rsc() : Boss11Rsc();
    if (SRscMan* rsc = GetRscMan()) {
        rsc->SetupGroup(kBossGroup, nullptr, 0);
        rsc->CreateFromTable(kBossGroup, m_list.data(), -1);
        // The frame waits here: the boss reads its resources in its INIT.
        rsc->WaitAll(true);
    }
    Game* game = Game::Instance();
    game->GetPlayState()->stageCode = boss ? StageCodeOf(1, 1) : kStage1;
    // A boss that cannot be made is traced; the viewer still starts play without it.
    CreateStageActor(*this, boss ? StageActor::Boss12 : StageActor::Boss11, 0, boss ? 1 : 0);
    m_started = 0;
    SetResult(0);
}

void StageHBoss::HandleMain(int32_t) {
    if (m_started == 0) {
        StartTestPlay(*Game::Instance());
        m_started = 1;
    }
    SendToChildren(EVENT_MAIN, 0);
}

void StageHBoss::HandleKill(int32_t arg) {
    if (GameInterface* hud = GetGameInterface()) {
        hud->EndBossDisplay();
        hud->SetBossTimerMode(2);
    }
    // The enemy viewer hides the debug text; it shows again after this viewer.
    GetDebugString()->SetShow(1);
    SProc::HandleKill(arg);
}

#include "Game/Boss/BossInstall.h"

#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss12.h"
#include "Game/Boss/BossBarrier.h"
#include "Game/Boss/BossTables.h"
#include "Game/Core/Boss.h"
#include "Game/Core/BossLinks.h"
#include "Game/Core/GparamRsc.h"
#include "Game/Core/StageActorTable.h"

namespace {

void ShotsCleared(SProc* proc) {
    if (auto* boss = dynamic_cast<Boss*>(proc)) boss->OnShotsCleared();
}

BossBarrier* AddBarrier(Boss* owner, uint32_t layer, int32_t scale) {
    return BossBarrier::AttachTo(owner, layer, scale);
}

void SetBarrierState(BossBarrier* barrier, int32_t state) {
    if (barrier) barrier->SetState(state);
}

// Where the parameter file publishes into: the boss tables' own lists.
BossParamLists g_published;

} // namespace

void InstallBoss() {
    Links<BossLinks>().shotsCleared = &ShotsCleared;
    Links<BossLinks>().addBarrier = &AddBarrier;
    Links<BossLinks>().setBarrierState = &SetBarrierState;
    ResetBossTables();
    g_published = BossTables().Lists();
    GparamHost host = GetGparamHost();
    host.bossLists = &g_published;
    SetGparamHost(host);
    SetStageActorFactory(StageActor::Boss11, &CreateSceneOf<Boss11>);
    SetStageActorFactory(StageActor::Boss12, &CreateSceneOf<Boss12>);
}

/*
 * Connects the boss code to the game through tables of function pointers, scene factories and a
 * digest source. The link functions take the core's general types and narrow them to the boss
 * classes. The digest source walks the whole process tree from the Game down and adds the state of
 * each boss it meets. The published parameter lists live in one object here, which the link hands
 * out by address.
 */
#include "Game/Boss/BossInstall.h"

#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss12.h"
#include "Game/Boss/BossBarrier.h"
#include "Game/Boss/BossBase.h"
#include "Game/Boss/BossTables.h"
#include "Game/Core/BossLinks.h"
#include "Game/Core/Game.h"
#include "Game/Core/GparamRsc.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Core/StateDigest.h"

#include <string>

namespace {

void ShotsCleared(SProc* proc) {
    if (auto* boss = dynamic_cast<BossBase*>(proc)) boss->OnShotsCleared();
}

// Every boss is a BossBase; the table names the core's class.
BossBarrier* AddBarrier(Boss* owner, uint32_t layer, int32_t scale) {
    return BossBarrier::AttachTo(static_cast<BossBase*>(owner), layer, scale);
}

void SetBarrierState(BossBarrier* barrier, int32_t state) {
    if (barrier) barrier->SetState(state);
}

// Where the parameter file publishes into: the boss tables' own lists.
BossParamLists g_published;

// The bosses under a process, in tree order: state, phase, hit points and place.
void DigestBossesUnder(SProc& proc, StateDigest& d, std::string& shown) {
    // Depth first, a boss before its descendants: the values go into the digest in this order, so
    // changing the walk changes the digest.
    for (int32_t i = 0; i < proc.GetLayerCount(); ++i) {
        SList* layer = proc.GetLayerList(i);
        for (SNode* n = layer ? layer->GetHead() : nullptr; n; n = n->GetNext()) {
            auto* child = static_cast<SProc*>(n);
            if (auto* boss = dynamic_cast<BossBase*>(child)) {
                const SVec4* pos = boss->GetPosition();
                d.Add(boss->GetState());
                d.Add(boss->GetPhaseIndex());
                d.Add(boss->GetHp());
                d.Add(pos->x);
                d.Add(pos->y);
                if (!shown.empty()) shown += ",";
                // The text shows only state and hit points, for example 1/1700,0/900 for two
                // bosses; phase and place go into the digest alone.
                shown += std::to_string(boss->GetState()) + "/" + std::to_string(boss->GetHp());
            }
            DigestBossesUnder(*child, d, shown);
        }
    }
}

void DigestBosses(StateDigest& d) {
    std::string shown;
    DigestBossesUnder(*Game::Instance(), d, shown);
    d.TallyText("boss", shown.empty() ? "-" : shown);
}

} // namespace

void InstallBoss() {
    Links<BossLinks>().shotsCleared = &ShotsCleared;
    Links<BossLinks>().addBarrier = &AddBarrier;
    Links<BossLinks>().setBarrierState = &SetBarrierState;
    // The reset precedes Lists(), so the published lists are taken from tables that hold the
    // built-in values.
    ResetBossTables();
    g_published = BossTables().Lists();
    Links<BossLinks>().paramLists = [] { return &g_published; };
    SetStageActorFactory(StageActor::Boss11, &CreateSceneOf<Boss11>);
    SetStageActorFactory(StageActor::Boss12, &CreateSceneOf<Boss12>);
    GetStateDigest().AddSource("bosses", &DigestBosses);
}

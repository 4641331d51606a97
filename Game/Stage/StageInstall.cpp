#include "Game/Stage/StageInstall.h"

#include "Game/Core/StageLinks.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/StageResidents.h"

namespace {

void KillItems() {
    if (ItemMan* items = GetItemMan()) items->ItemPool().ReleaseAll();
}
// The shots go without their clear effect until the effect spawn is built.
void ClearEnemyShotPool(bool) {
    if (EShotMan* shots = GetEShotMan()) shots->ShotPool().ReleaseAll();
}

} // namespace

void InstallStage() {
    StageLinks& l = Links<StageLinks>();
    l.reserveEnemyPools = &EnemyGen::ReservePools;
    l.sizeEmitterAndZakoPools = &SizeEmitterAndZakoPools;
    l.killItems = &KillItems;
    l.clearEnemyShots = &ClearEnemyShotPool;
}

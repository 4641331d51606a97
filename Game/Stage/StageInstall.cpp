#include "Game/Stage/StageInstall.h"

#include "Game/Core/GameRscTypes.h"
#include "Game/Core/StageLinks.h"
#include "Game/Core/StateDigest.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"

namespace {

void KillItems() {
    if (ItemMan* items = GetItemMan()) items->ItemPool().ReleaseAll();
}
// The shots go without their clear effect until the effect spawn is built.
void ClearEnemyShotPool(bool) {
    if (EShotMan* shots = GetEShotMan()) shots->ShotPool().ReleaseAll();
}

// The live enemies, enemy shots and items, and the contacts of the last collision pass.
void DigestStage(StateDigest& d) {
    d.TallyLive("zako", ZakoPool());
    EShotMan* shots = GetEShotMan();
    d.TallyLive("eshots", shots ? &shots->ShotPool() : nullptr);
    d.TallyLive("emitters", EShotGenPool());
    ItemMan* items = GetItemMan();
    d.TallyLive("items", items ? &items->ItemPool() : nullptr);
    OniMan* oni = GetOniMan();
    d.TallyLive("oni", oni ? &oni->OniPool() : nullptr);
    HitMan* hit = GetHitMan();
    d.Tally("contacts", hit ? hit->GetPassContacts() : 0);
}

} // namespace

void InstallStage() {
    StageLinks& l = Links<StageLinks>();
    l.reserveEnemyPools = &EnemyGen::ReservePools;
    l.sizeEmitterAndZakoPools = &SizeEmitterAndZakoPools;
    l.killItems = &KillItems;
    l.clearEnemyShots = &ClearEnemyShotPool;
    SetGameRscFactory(RscTag("ZAK"), &CreateZakoRsc);
    GetStateDigest().AddSource("stage", &DigestStage);
    GetStateDigest().AddSource("waves", &EnemyGen::Digest);
}

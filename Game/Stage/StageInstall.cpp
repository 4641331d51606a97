/*
 * Connects the stage's managers to the rest of the game through plain function pointers, so that
 * callers reach them by way of the StageLinks table. The small forwarding functions look their
 * manager up anew on each call, which lets the table be filled before any manager exists. The
 * digest and the map time accept a manager that is not built, while the other forwarders that go
 * through one need it to be there when they are called.
 */
#include "Game/Stage/StageInstall.h"

#include "Game/Core/GameRscTypes.h"
#include "Game/Core/PracticeSettings.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageLinks.h"
#include "Game/Core/StateDigest.h"
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/ObjRsc.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/Stage01.h"
#include "Game/Stage/StageDemo01.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/TnlRsc.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRsc.h"

namespace {

void KillItems() {
    GetItemMan()->KillAll();
}
void SetOniState(int32_t state) {
    GetOniMan()->SetState(state);
}
int32_t OniState() {
    OniMan* oni = GetOniMan();
    return oni->GetState();
}
// The reference becomes a pointer here, so the item manager is not handed a null player by this
// route.
void DropPlayerItems(Player& player) {
    GetItemMan()->DropFromPlayer(&player);
}
void ClearEnemyShots(bool withEffect) {
    GetEShotMan()->ClearAll(withEffect);
}

// The live enemies, enemy shots, items and oni, the oni spawner's state and count, the
// contacts of the last collision pass, and the map time with the camera key it stands on.
void DigestStage(StateDigest& d) {
    // The digest tests fold the stage with only some of its managers built.
    d.TallyLive("zako", ZakoPool());
    // Each manager is looked up once and tested. A missing one still enters its tally, as a null
    // pool or a zero, so the named entries made here keep their sequence whichever managers are
    // built.
    EShotMan* shots = GetEShotMan();
    d.TallyLive("eshots", shots ? &shots->ShotPool() : nullptr);
    // Beyond the live count, the x and y of every shot in the list are added, so two runs with
    // equally many shots in different places can be told apart.
    if (shots)
        shots->Shots().ForEach([&d](EShot* shot) {
            d.Add(shot->position.x);
            d.Add(shot->position.y);
        });
    d.TallyLive("emitters", EShotGenPool());
    ItemMan* items = GetItemMan();
    d.TallyLive("items", items ? &items->ItemPool() : nullptr);
    OniMan* oni = GetOniMan();
    d.TallyLive("oni", oni ? &oni->OniPool() : nullptr);
    d.Tally("oniState", oni ? oni->GetState() : 0);
    d.Tally("oniSpawned", oni ? oni->GetSpawnedCount() : 0);
    HitMan* hit = GetHitMan();
    d.Tally("contacts", hit ? hit->GetPassContacts() : 0);
    MapMng::Digest(d);
}

void SetMapActive(bool active) {
    GetMapMng()->SetActive(active);
}

void SetMapStopped(bool stopped) {
    GetMapMng()->SetStopped(stopped);
}

// The practice settings arrive as an argument, so this function and the next look up no manager
// themselves.
void UpdatePracticeEnd(PracticeSettings& practice) {
    practice.UpdateEnd();
}
void EndPracticeSection(PracticeSettings& practice, int32_t state, int32_t frames, int32_t fade) {
    practice.EndSection(state, frames, fade);
}

// A result of 0 stands both for a clock at 0 and for a map manager that is not built; the caller
// cannot tell the two apart.
float MapTime() {
    MapMng* map = GetMapMng();
    return map ? map->GetTime() : 0.0f;
}

// The slot carries signed integers. The track turns unsigned, so -1 would arrive as 4294967295,
// and the time becomes a float without a fraction.
void StartCameraTrack(int32_t track, int32_t time) {
    MapMng* map = GetMapMng();
    map->StartCameraTrack(static_cast<uint32_t>(track), static_cast<float>(time));
}

} // namespace

void InstallStage() {
    StageLinks& l = Links<StageLinks>();
    // A method that needs an object cannot be stored as a plain function pointer, so such slots
    // take a forwarder from above; the rest point straight at their function.
    l.reserveEnemyPools = &EnemyGen::ReservePools;
    l.sizeEmitterAndZakoPools = &SizeEmitterAndZakoPools;
    l.killItems = &KillItems;
    l.setOniState = &SetOniState;
    l.oniState = &OniState;
    l.dropPlayerItems = &DropPlayerItems;
    l.clearEnemyShots = &ClearEnemyShots;
    l.setMapActive = &SetMapActive;
    l.setMapStopped = &SetMapStopped;
    l.startCameraTrack = &StartCameraTrack;
    l.resetZakoExplosionCounter = &Zako::ResetExplosionPattern;
    l.updatePracticeEnd = &UpdatePracticeEnd;
    l.endPracticeSection = &EndPracticeSection;
    l.mapTime = &MapTime;
    // Only the factories' addresses are handed over, so a scene or resource is built later, when
    // its class or tag is asked for.
    SetSceneFactory(SceneClass::Stage01, &CreateSceneOf<Stage01>);
    SetSceneFactory(SceneClass::StageDemo01, &CreateSceneOf<StageDemo01>);
    SetGameRscFactory(RscTag("ZAK"), &CreateZakoRsc);
    SetGameRscFactory(RscTag("CAM"), &CreateCamRsc);
    SetGameRscFactory(RscTag("TNL"), &CreateTnlRsc);
    SetGameRscFactory(RscTag("OPL"), &CreateOplRsc);
    SetGameRscFactory(RscTag("OVL"), &CreateOvlRsc);
    SetGameRscFactory(RscTag("POS"), &CreatePosRsc);
    GetStateDigest().AddSource("stage", &DigestStage);
    GetStateDigest().AddSource("waves", &EnemyGen::Digest);
}

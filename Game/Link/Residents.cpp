/*
 * Builds the long-lived managers and pools from one ordered table of steps, and drops them by
 * walking the same table backwards. Once all steps succeed, a link is set through which the
 * managers can be placed in a Game's layers. Destruction takes the Game down first, then the link,
 * then the residents. An optional observer is told of steps as they finish.
 */
#include "Game/Link/Residents.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/RootLinks.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/StageResidents.h"
#include "Sound/BgmMan.h"

namespace {

void (*g_observer)(const char*, bool) = nullptr;

// Both functions are plain pointers, so the lambdas in the table must not capture anything.
struct Step {
    const char* name;
    bool (*build)();
    void (*drop)();
};

// A step of one resident, built value-initialised.
template <class T, class Tag = T> constexpr Step ResidentStep(const char* name) {
    // Tag separates residents that share a type, as EnemyQueryTag does for a bare int32_t.
    return {name, [] { return Resident<T, Tag>().Build(); }, [] { Resident<T, Tag>().Drop(); }};
}

bool BuildPools() {
    // Stops at the first pool that fails and leaves the earlier ones built; DropPools then runs
    // over all four, so Drop has to accept a pool that was never built.
    return Resident<ObjPool<TrailNode>>().Build(kTrailPoolCapacity) &&
           Resident<ObjPool<EnemySpawner>>().Build() && Resident<ObjPool<Zako>>().Build() &&
           Resident<ObjPool<EShotGen>>().Build();
}
// Every live element is released with its pool.
void DropPools() {
    Resident<ObjPool<EShotGen>>().Drop();
    Resident<ObjPool<Zako>>().Drop();
    Resident<ObjPool<EnemySpawner>>().Drop();
    Resident<ObjPool<TrailNode>>().Drop();
}

// Row order is build order, and its reverse is drop order. Place a new resident after whatever it
// needs while being built or dropped.
const Step kSteps[] = {
    // Before any object that could set up a collision node.
    ResidentStep<HitGroups>("hit groups"),
    {"global pools", &BuildPools, &DropPools},
    {"DebugString", [] { return DebugStringCreate() != nullptr; }, &DebugStringDestroy},
    ResidentStep<HitMan>("HitMan"),
    ResidentStep<PShotMan>("PShotMan"),
    ResidentStep<ItemMan>("ItemMan"),
    ResidentStep<EShotMan>("EShotMan"),
    ResidentStep<EfxMan>("EfxMan"),
    ResidentStep<MapMng>("MapMng"),
    ResidentStep<BgmMan>("BgmMan"),
    // A word whose value is 0 (value-initialised).
    ResidentStep<int32_t, EnemyQueryTag>("enemy query"),
    ResidentStep<GameInterface>("GameInterface"),
    ResidentStep<Ranking>("Ranking"),
    ResidentStep<EventMan>("EventMan"),
    ResidentStep<OniMan>("OniMan"),
    ResidentStep<S2PMan>("S2PMan"),
    {"VelnoZalineScale",
     [] {
         // Needs its own step because its starting value is not all zeros.
         ResidentSlot<SVec4>& scale = Resident<SVec4, VelnoZalineScaleTag>();
         if (!scale.Build()) return false;
         scale.Get()->Set(0.0f, 1.0f, 10.0f, 0.0f);
         return true;
     },
     [] { Resident<SVec4, VelnoZalineScaleTag>().Drop(); }},
    ResidentStep<std::vector<int32_t>, TnlVertexCountsTag>("TnlVertexCounts"),
};

constexpr int32_t kStepCount = static_cast<int32_t>(sizeof(kSteps) / sizeof(kSteps[0]));

} // namespace

bool ResidentsCreate() {
    for (const Step& step : kSteps) {
        // A failure leaves the earlier steps built and the link unset; the caller must then run
        // ResidentsDestroy, as GameRootCreate does.
        if (!step.build()) return false;
        if (g_observer) g_observer(step.name, true);
    }
    Links<RootLinks>().addResidents = &AddResidents;
    return true;
}

void ResidentsDestroy() {
    // The Game goes while the managers placed in its layers still exist. After a failed start
    // there may be no Game, hence the test.
    if (Game::Instance()) GameDestroy();
    LinkSlot<void(Game&)>& add = Links<RootLinks>().addResidents;
    // Clears the link only if it is still this one, so a function set by someone else stays.
    if (add.Get() == &AddResidents) add = nullptr;
    // Runs every drop, even after a partial build, so the observer can hear of drops for steps it
    // never saw built.
    for (int32_t i = kStepCount - 1; i >= 0; --i) {
        kSteps[i].drop();
        if (g_observer) g_observer(kSteps[i].name, false);
    }
}

int32_t ResidentStepCount() {
    return kStepCount;
}

const char* ResidentStepName(int32_t i) {
    return i >= 0 && i < kStepCount ? kSteps[i].name : nullptr;
}

void SetResidentsObserver(void (*observer)(const char*, bool)) {
    // Set it before ResidentsCreate to see the builds; it stays in place until replaced, and null
    // turns it off.
    g_observer = observer;
}

void AddResidents(Game& game) {
    struct Placement {
        SProc* proc;
        uint32_t layer;
    };
    // Rows are added from top to bottom, which sets the order of calls within a shared layer:
    // PShotMan enters GAME_LAYER_MANAGER before ItemMan. Residents such as Ranking are built but
    // not placed here.
    const Placement order[] = {
        {GetHitMan(), GAME_LAYER_HIT},           {GetPShotMan(), GAME_LAYER_MANAGER},
        {GetItemMan(), GAME_LAYER_MANAGER},      {GetEShotMan(), GAME_LAYER_ESHOT},
        {GetEfxMan(), GAME_LAYER_MANAGER},       {GetS2PMan(), GAME_LAYER_MANAGER},
        {GetGameInterface(), GAME_LAYER_SCREEN}, {GetBgmMan(), GAME_LAYER_SCREEN},
        {GetEventMan(), GAME_LAYER_SCREEN},      {GetOniMan(), GAME_LAYER_MANAGER},
        {GetMapMng(), GAME_LAYER_MANAGER},
    };
    for (const Placement& p : order) {
        // A manager whose getter returns null is left out and the rest are still added.
        if (p.proc) game.AddStaticChild(p.layer, p.proc, 0);
    }
}

/*
 * Owns the game's long-lived objects and runs their construction and destruction from one table.
 * ResidentsCreate walks kSteps forwards and ResidentsDestroy walks it backwards, both acting on
 * the single g_set, from which the accessors at the end read. Once all steps have succeeded,
 * creation also enters AddResidents in the service table, through which the managers can be linked
 * into the Game's layers. The objects have to be built before AddResidents runs, since it passes
 * over null pointers without a message.
 */
#include "Game/Core/Residents.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameServices.h"
#include "Game/Core/GlobalPools.h"
#include "Game/Core/Ranking.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/PShotMan.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/OniMan.h"
#include "Sound/BgmMan.h"

#include <new>

namespace {

// Plain pointers, null at the start, so static initialisation constructs none of the objects; the
// two flags stand for resources that are kept elsewhere.
struct ResidentSet {
    bool pools = false;
    bool debugString = false;
    HitMan* hitMan = nullptr;
    PShotMan* pShotMan = nullptr;
    ItemMan* itemMan = nullptr;
    EShotMan* eShotMan = nullptr;
    EfxMan* efxMan = nullptr;
    MapMng* mapMng = nullptr;
    BgmMan* bgmMan = nullptr;
    int32_t* enemyQuery = nullptr;
    GameInterface* gameInterface = nullptr;
    Ranking* ranking = nullptr;
    EventMan* eventMan = nullptr;
    OniMan* oniMan = nullptr;
    S2PMan* s2pMan = nullptr;
    SVec4* velnoZalineScale = nullptr;
    std::vector<int32_t>* tnlVertexCounts = nullptr;
};

ResidentSet g_set;
void (*g_observer)(const char*, bool) = nullptr;

template <class T> bool Build(T*& slot) {
    // An existing object is kept, so ResidentsCreate can be repeated after a failure. The
    // parentheses value-initialise T, which is what makes the enemy-query word 0.
    if (!slot) slot = new (std::nothrow) T();
    return slot != nullptr;
}
template <class T> void Drop(T*& slot) {
    // Deleting null does nothing, so a step whose object was never built can be dropped too.
    delete slot;
    slot = nullptr;
}

// The lambdas in the table capture nothing, which lets them convert to these function pointers;
// their state comes in through the set.
struct Step {
    const char* name;
    bool (*build)(ResidentSet&);
    void (*drop)(ResidentSet&);
};

#define RESIDENT_STEP(name, member)                                                                \
    {                                                                                              \
        name, [](ResidentSet& s) { return Build(s.member); },                                      \
            [](ResidentSet& s) { Drop(s.member); }                                                 \
    }

// The order of the rows is the order of construction: a resident that needs another goes below it
// and is then destroyed before it.
const Step kSteps[] = {
    {"global pools", [](ResidentSet& s) { return s.pools = GlobalPoolsCreate(); },
     [](ResidentSet& s) {
         GlobalPoolsDestroy();
         s.pools = false;
     }},
    {"DebugString", [](ResidentSet& s) { return s.debugString = DebugStringCreate() != nullptr; },
     [](ResidentSet& s) {
         DebugStringDestroy();
         s.debugString = false;
     }},
    RESIDENT_STEP("HitMan", hitMan),
    RESIDENT_STEP("PShotMan", pShotMan),
    RESIDENT_STEP("ItemMan", itemMan),
    RESIDENT_STEP("EShotMan", eShotMan),
    RESIDENT_STEP("EfxMan", efxMan),
    RESIDENT_STEP("MapMng", mapMng),
    RESIDENT_STEP("BgmMan", bgmMan),
    // A word whose value is 0 (value-initialised).
    RESIDENT_STEP("enemy query", enemyQuery),
    RESIDENT_STEP("GameInterface", gameInterface),
    RESIDENT_STEP("Ranking", ranking),
    RESIDENT_STEP("EventMan", eventMan),
    RESIDENT_STEP("OniMan", oniMan),
    RESIDENT_STEP("S2PMan", s2pMan),
    {"VelnoZalineScale",
     [](ResidentSet& s) {
         // A repeated run keeps the object but writes the four values again.
         if (!Build(s.velnoZalineScale)) return false;
         s.velnoZalineScale->Set(0.0f, 1.0f, 10.0f, 0.0f);
         return true;
     },
     [](ResidentSet& s) { Drop(s.velnoZalineScale); }},
    RESIDENT_STEP("TnlVertexCounts", tnlVertexCounts),
};

#undef RESIDENT_STEP

constexpr int32_t kStepCount = static_cast<int32_t>(sizeof(kSteps) / sizeof(kSteps[0]));

} // namespace

bool ResidentsCreate() {
    for (const Step& step : kSteps) {
        // Stopping here leaves the earlier objects in g_set and the service table untouched.
        if (!step.build(g_set)) return false;
        if (g_observer) g_observer(step.name, true);
    }
    GameServices& sv = GetGameServices();
    sv.addResidents = &AddResidents;
    sv.reserveEnemyPools = &EnemyGen::ReservePools;
    sv.sizeEmitterAndZakoPools = &SizeEmitterAndZakoPools;
    return true;
}

void ResidentsDestroy() {
    if (GetGame()) GameDestroy();
    GameServices& sv = GetGameServices();
    // An entry that other code has installed meanwhile is left alone.
    if (sv.addResidents == &AddResidents) sv.addResidents = nullptr;
    // Each step is dropped and reported, even one that was never built, so the observer can hear
    // of more drops than builds.
    for (int32_t i = kStepCount - 1; i >= 0; --i) {
        kSteps[i].drop(g_set);
        if (g_observer) g_observer(kSteps[i].name, false);
    }
}

int32_t ResidentStepCount() {
    return kStepCount;
}

const char* ResidentStepName(int32_t i) {
    // The range check lets a caller walk the names until null comes back.
    return i >= 0 && i < kStepCount ? kSteps[i].name : nullptr;
}

void SetResidentsObserver(void (*observer)(const char*, bool)) {
    g_observer = observer;
}

void AddResidents(Game& game) {
    struct Placement {
        SProc* proc;
        uint32_t layer;
    };
    // This is not the build order: S2PMan follows EfxMan, and MapMng comes last. Ranking and the
    // plain data objects get no layer here.
    const Placement order[] = {
        {g_set.hitMan, GAME_LAYER_HIT},           {g_set.pShotMan, GAME_LAYER_MANAGER},
        {g_set.itemMan, GAME_LAYER_MANAGER},      {g_set.eShotMan, GAME_LAYER_ESHOT},
        {g_set.efxMan, GAME_LAYER_MANAGER},       {g_set.s2pMan, GAME_LAYER_MANAGER},
        {g_set.gameInterface, GAME_LAYER_SCREEN}, {g_set.bgmMan, GAME_LAYER_SCREEN},
        {g_set.eventMan, GAME_LAYER_SCREEN},      {g_set.oniMan, GAME_LAYER_MANAGER},
        {g_set.mapMng, GAME_LAYER_MANAGER},
    };
    for (const Placement& p : order) {
        // A manager that is not built is skipped, and the others keep their relative order.
        if (p.proc) game.AddStaticChild(p.layer, p.proc, 0);
    }
}

// The object stays the property of g_set, here and in the accessors below: a pointer kept beyond
// ResidentsDestroy dangles.
HitMan* GetHitMan() {
    return g_set.hitMan;
}
PShotMan* GetPShotMan() {
    return g_set.pShotMan;
}
ItemMan* GetItemMan() {
    return g_set.itemMan;
}
EShotMan* GetEShotMan() {
    return g_set.eShotMan;
}
EfxMan* GetEfxMan() {
    return g_set.efxMan;
}
MapMng* GetMapMng() {
    return g_set.mapMng;
}
BgmMan* GetBgmMan() {
    return g_set.bgmMan;
}
GameInterface* GetGameInterface() {
    return g_set.gameInterface;
}
Ranking* GetRanking() {
    return g_set.ranking;
}
EventMan* GetEventMan() {
    return g_set.eventMan;
}
OniMan* GetOniMan() {
    return g_set.oniMan;
}
S2PMan* GetS2PMan() {
    return g_set.s2pMan;
}
int32_t* GetEnemyQuery() {
    return g_set.enemyQuery;
}
// The scale is shared and writable: a change through this pointer shows for all callers until
// ResidentsCreate sets it again.
SVec4* GetVelnoZalineScale() {
    return g_set.velnoZalineScale;
}
// Built last and dropped first, so a non-null result means that the steps before it have
// succeeded.
std::vector<int32_t>* GetTnlVertexCounts() {
    return g_set.tnlVertexCounts;
}

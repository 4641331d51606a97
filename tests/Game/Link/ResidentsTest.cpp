/*
 * Follows the resident managers from construction to exit. ResidentsCreate builds them outside the
 * process tree with empty pools; request 2 then hangs them into the Game's layers and sizes the
 * pools; at exit the host shuts the Game down before ResidentsDestroy takes the globals apart. The
 * fixture stops just before request 2, so a test can look at the earlier state or call Residents()
 * to go on. The expected names, orders and capacities are written out in full, so a change to the
 * residents has to be matched here.
 */
#include "Game/Link/Residents.h"
#include "Game/Core/BossInterface.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/GameCache.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/Ranking.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Link/GameRoot.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/StageResidents.h"
#include "Sound/BgmMan.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "tests/Game/Boss/BossInterfaceProbe.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameInterfaceProbe.h"
#include "tests/Game/Core/HudSpriteListProbe.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Effect/S2PManProbe.h"
#include "tests/Game/Stage/EShotManProbe.h"
#include "tests/Game/Stage/MapMngProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gametest::GameFixture;

namespace {

// Holds the teardown steps outside the test body, because the observer lambda captures nothing and
// can reach only static storage. The list outlives a test, so SetUp clears it.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

class ResidentsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Steps().clear();
        // The installs must precede StartGame, because the Game's INIT sizes the enemy, shot
        // generator and trail pools through the stage's link table.
        InstallSubsystems();
        SetCacheSwitch(kCacheDefault); // as the program: the common load is cached
        GpSpritePoolResize(1024);
        ASSERT_TRUE(ResidentsCreate());
        UseStandIns();
        StartGame();
        Drain(); // (3, 3): the loading screen
    }
    void TearDown() override {
        // The Game goes first so that it lets go of the managers while they still exist. The exit
        // tests have already made this call and the next one, so both must accept being run again.
        host.Shutdown();
        ResidentsDestroy();
        // The observer is global as well; left in place it would go on recording in later tests.
        SetResidentsObserver(nullptr);
        GameFixture::TearDown();
    }
    // Request 2 is carried out within the one frame run here, so on return the managers are in
    // their layers and the pools have their sizes.
    void Residents() {
        game->PostRequest(kRequestResidents, 0, 0, 0, 0);
        Frame();
    }
    // Lists the names from head to tail, so comparing the result checks the order in the layer as
    // well as its members. A process without a name gives an empty string.
    std::vector<std::string> LayerNames(uint32_t layer) {
        std::vector<std::string> names;
        for (SNode* n = game->GetLayerList(layer)->GetHead(); n; n = n->GetNext())
            names.emplace_back(static_cast<SProc*>(n)->GetName());
        return names;
    }
};

TEST_F(ResidentsTest, BeforeRequest2NoManagerIsInTheTreeAndEveryPoolIsEmpty) {
    EXPECT_EQ(GetHitMan()->GetParent(), nullptr);
    EXPECT_EQ(GetEfxMan()->GetParent(), nullptr);
    // With a capacity of zero, Alloc has to answer null, so code that runs before request 2 must
    // be ready to get no element.
    EXPECT_EQ(GetPShotMan()->ShotPool().Capacity(), 0);
    EXPECT_EQ(GetPShotMan()->ShotPool().Alloc(), nullptr);
    EXPECT_EQ(GetEShotMan()->ShotPool().Alloc(), nullptr);
    EXPECT_EQ(GetItemMan()->IsEnabled(), 0);
    // The capacities are added up over the effect pools, so a single pool sized too early makes
    // the sum non-zero.
    int32_t sized = 0;
    GetEfxMan()->ForEachPool([&](int32_t, auto& pair) {
        sized += pair.Pool().Capacity();
        EXPECT_EQ(pair.Pool().Alloc(), nullptr);
    });
    EXPECT_EQ(sized, 0);
    EXPECT_EQ(GameInterfaceProbe(*GetGameInterface()).PopupPool().Alloc(), nullptr);
    EXPECT_EQ(*GetEnemyQuery(), 0);
}

TEST_F(ResidentsTest, Request2PlacesTheManagersInTheirLayersInOrder) {
    Residents();
    EXPECT_EQ(LayerNames(GAME_LAYER_HIT), (std::vector<std::string>{"HitMan"}));
    EXPECT_EQ(LayerNames(GAME_LAYER_ESHOT), (std::vector<std::string>{"EShotMan"}));
    EXPECT_EQ(
        LayerNames(GAME_LAYER_MANAGER),
        (std::vector<std::string>{"PShotMan", "ItemMan", "EfxMan", "S2PMan", "OniMan", "MapMng"}));
    // The loading screen that posted the request is dying but not yet disposed; the
    // music controller sets no name.
    EXPECT_EQ(
        LayerNames(GAME_LAYER_SCREEN),
        (std::vector<std::string>{"NowLoading", "GameInterface", "", "EventMan", "DebugString"}));
    SProc* screen = static_cast<SProc*>(game->GetLayerList(GAME_LAYER_SCREEN)->GetHead());
    EXPECT_EQ(screen->GetState(), SProc::STATE_DYING);
    EXPECT_EQ(static_cast<SProc*>(screen->GetNext()), GetGameInterface());
    // The music controller shows only as an empty name in the list above, so its place is
    // confirmed by its address.
    EXPECT_EQ(static_cast<SProc*>(screen->GetNext()->GetNext()), GetBgmMan());

    const SProc* managers[] = {GetHitMan(),   GetPShotMan(), GetItemMan(),       GetEShotMan(),
                               GetEfxMan(),   GetS2PMan(),   GetGameInterface(), GetBgmMan(),
                               GetEventMan(), GetOniMan(),   GetMapMng()};
    // Static matters here: the managers belong to the residents and not to the tree, and must
    // still exist after the Game that was their parent has gone.
    for (const SProc* m : managers) {
        EXPECT_EQ(m->GetParent(), game);
        EXPECT_TRUE(m->IsStatic());
        EXPECT_EQ(m->GetResult(), 0);
    }
    // The boss gauge is the HUD's static child on its layer 3.
    EXPECT_EQ(GetGameInterface()->GetLayerCount(), 4);
    EXPECT_EQ(GameInterfaceProbe(*GetGameInterface()).BossGauge().GetParent(), GetGameInterface());
    EXPECT_EQ(GameInterfaceProbe(*GetGameInterface()).BossGauge().GetLayer(), 3u);
    EXPECT_STREQ(GameInterfaceProbe(*GetGameInterface()).BossGauge().GetName(), "BossInterface");

    // The residents stay while later screens come and go.
    Frame(3);
    // Three frames later the dying loading screen has been disposed of, and the other four keep
    // their order.
    EXPECT_EQ(LayerNames(GAME_LAYER_SCREEN),
              (std::vector<std::string>{"GameInterface", "", "EventMan", "DebugString"}));
}

TEST_F(ResidentsTest, Request2SizesEveryPoolToItsCapacity) {
    Residents();
    struct Row {
        const char* pool;
        int32_t capacity;
        int32_t want;
    };
    GameInterface* hud = GetGameInterface();
    const Row rows[] = {
        {"PShot", GetPShotMan()->ShotPool().Capacity(), 128},
        {"Item", GetItemMan()->ItemPool().Capacity(), 512},
        {"EShot", GetEShotMan()->ShotPool().Capacity(), 2048},
        {"EShotSpark", EShotManProbe(*GetEShotMan()).SparkPool().Capacity(), 256},
        {"Oni", GetOniMan()->OniPool().Capacity(), 128},
        {"S2PEffect", GetS2PMan()->EffectPool().Capacity(), 2048},
        {"S2PHook", S2PManProbe(*GetS2PMan()).HookPool().Capacity(), 128},
        {"HudSprite", HudSpriteListProbe(GameInterfaceProbe(*hud).Sprites()).Pool().Capacity(),
         256},
        {"HudPopup", GameInterfaceProbe(*hud).PopupPool().Capacity(), 128},
        {"BossGaugeSprite",
         BossInterfaceProbe(GameInterfaceProbe(*hud).BossGauge()).FragmentPool().Capacity(), 128},
        {"PrimPoolA", PrimPoolA().Capacity(), 10240},
        // Sized by the Game's INIT through the stage's link table.
        {"EnemySpawner", EnemySpawnerPool()->Capacity(), 64},
        {"Zako", ZakoPool()->Capacity(), 256},
        {"EShotGen", EShotGenPool()->Capacity(), 256},
        {"TrailNode", TrailPool()->Capacity(), 1024},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.capacity, r.want) << r.pool;
    // Indexed by the position ForEachPool passes, so the sixteen values must stay in that order,
    // and another effect pool needs its own entry or the read runs past the end. The message adds
    // one to count the pools from 1.
    const int32_t efx[] = {1024, 256, 64, 64, 64, 64, 64, 128, 32, 15, 512, 256, 128, 256, 8, 128};
    GetEfxMan()->ForEachPool([&](int32_t i, auto& pair) {
        EXPECT_EQ(pair.Pool().Capacity(), efx[i]) << "effect pool " << i + 1;
        // A free count equal to the capacity shows that sizing the pools takes no element from
        // them.
        EXPECT_EQ(pair.Pool().FreeCount(), efx[i]) << "effect pool " << i + 1;
    });
    // The same flag is 0 before request 2, so the request is what switches the item manager on.
    EXPECT_EQ(GetItemMan()->IsEnabled(), 1);
    EXPECT_EQ(MapMngProbe(*GetMapMng()).Colour(0), SVec4(1, 1, 1, 1));
}

TEST_F(ResidentsTest, ExitDestroysTheGameFirstThenTheGlobalsInReverseOrder) {
    Residents();
    SetResidentsObserver([](const char* step, bool built) {
        // The observer is told of construction steps too; only those of the teardown are kept.
        if (built) return;
        // An empty list marks the first teardown step. HitMan and MapMng are destroyed later in
        // the order, so both can still be asked for their parent at this point.
        if (Steps().empty()) {
            // The Game has gone and has let go of every manager before the first global.
            EXPECT_EQ(Game::Instance(), nullptr);
            EXPECT_EQ(GetHitMan()->GetParent(), nullptr);
            EXPECT_EQ(GetMapMng()->GetParent(), nullptr);
        }
        Steps().emplace_back(step);
    });
    host.Shutdown();
    ResidentsDestroy();
    // The Game was destroyed by the shutdown, so the fixture's pointer is cleared and cannot be
    // followed afterwards.
    game = nullptr;
    // This is the construction order of the next test read backwards, from TnlVertexCounts to the
    // hit groups. A new resident has to be entered in both lists, at mirrored places.
    const std::vector<std::string> want = {
        "TnlVertexCounts", "VelnoZalineScale", "S2PMan",      "OniMan",   "EventMan",
        "Ranking",         "GameInterface",    "enemy query", "BgmMan",   "MapMng",
        "EfxMan",          "EShotMan",         "ItemMan",     "PShotMan", "HitMan",
        "DebugString",     "global pools",     "hit groups"};
    EXPECT_EQ(Steps(), want);
    EXPECT_EQ(GetHitMan(), nullptr);
    EXPECT_EQ(S2PMan::Instance(), nullptr);
    EXPECT_EQ(EfxMan::Instance(), nullptr);
    EXPECT_EQ(Ranking::Instance(), nullptr);
    EXPECT_EQ(ZakoPool(), nullptr);
}

// Residents() is not called: these objects and the step table are there after ResidentsCreate
// alone.
TEST_F(ResidentsTest, ConstructionFollowsTheFixedOrderAndBuildsTheDataGlobals) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < ResidentStepCount(); ++i)
        names.emplace_back(ResidentStepName(i));
    const std::vector<std::string> want = {
        "hit groups",  "global pools",     "DebugString",    "HitMan",   "PShotMan",
        "ItemMan",     "EShotMan",         "EfxMan",         "MapMng",   "BgmMan",
        "enemy query", "GameInterface",    "Ranking",        "EventMan", "OniMan",
        "S2PMan",      "VelnoZalineScale", "TnlVertexCounts"};
    EXPECT_EQ(names, want);
    // One past the last step gives null and not a stale name, so the table can also be walked
    // until null.
    EXPECT_EQ(ResidentStepName(ResidentStepCount()), nullptr);
    EXPECT_EQ(*GetVelnoZalineScale(), SVec4(0, 1, 10, 0));
    EXPECT_TRUE(GetTnlVertexCounts()->empty());
    EXPECT_EQ(EfxMan::Instance(), GetEfxMan());
    EXPECT_EQ(S2PMan::Instance(), GetS2PMan());
    EXPECT_EQ(Ranking::Instance(), GetRanking());
}

TEST_F(ResidentsTest, PooledElementsLiveThroughTheirManagersAndLeaveTheirLists) {
    Residents();
    // A shot of each kind owns a sprite request; deleting the shot returns both slots and
    // takes the shot's node and collision node out of their lists.
    SGpSpriteBatch batch;
    EShotMan* es = GetEShotMan();
    const int32_t spritesFree = PrimPoolA().FreeCount();
    EShot* shot = es->Shots().Take();
    ASSERT_NE(shot, nullptr);
    // A local list plays the part of a collision group, so the test can see the shot's collision
    // node leave it.
    SList group;
    group.PushBack(&shot->hit);
    shot->sprite = batch.AddRequest();
    ASSERT_NE(shot->sprite, nullptr);
    EXPECT_EQ(PrimPoolA().FreeCount(), spritesFree - 1);
    // Deleting a pooled element gives its slot back to its pool: the free count is at the full
    // 2048 again.
    delete shot;
    EXPECT_EQ(es->ShotPool().FreeCount(), 2048);
    EXPECT_EQ(es->Shots().Count(), 0);
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(batch.GetRequests()->Count(), 0);
    EXPECT_EQ(PrimPoolA().FreeCount(), spritesFree);

    // A player shot deletes both of the objects it owns.
    PShot* p = GetPShotMan()->ShotPool().Alloc();
    ASSERT_NE(p, nullptr);
    p->sprite = batch.AddRequest();
    // The owned object comes from the effect manager's pixel pool, which holds 256. A full free
    // count after the delete shows that it went back along with the sprite.
    p->owned = EfxManProbe(*GetEfxMan()).Pixels().Pool().Alloc();
    ASSERT_NE(p->owned, nullptr);
    delete p;
    EXPECT_EQ(EfxManProbe(*GetEfxMan()).Pixels().Pool().FreeCount(), 256);
    EXPECT_EQ(PrimPoolA().FreeCount(), spritesFree);

    // A small enemy taken from its pool is a process the tree deletes when it ends.
    Zako* zako = ZakoPool()->Alloc();
    ASSERT_NE(zako, nullptr);
    EXPECT_EQ(game->CreateChild(GAME_LAYER_ZAKO, zako, 0), 0);
    EXPECT_EQ(ZakoPool()->FreeCount(), 255);
    // Kill only marks the process as dying. The slot returns when the tree disposes of it, so
    // frames have to run before the pool is counted.
    zako->Kill(0);
    Frame(2);
    EXPECT_EQ(ZakoPool()->FreeCount(), 256);
    EXPECT_EQ(game->LayerChildCount(GAME_LAYER_ZAKO), 0);
}

TEST_F(ResidentsTest, ElementsStillLiveAtExitAreReleasedWithTheirPools) {
    Residents();
    // The batch must outlive the exit calls below, because the requests released there are still
    // linked into its list.
    SGpSpriteBatch batch;
    const int32_t spritesFree = PrimPoolA().FreeCount();
    for (int32_t i = 0; i < 3; ++i) {
        // The item and the oni are taken straight from their pools and join no live list, unlike
        // the popup. Their sprites can therefore come back only if the pool itself releases its
        // live elements.
        Item* item = GetItemMan()->ItemPool().Alloc();
        item->sprite = batch.AddRequest();
        HudPopup* popup = GameInterfaceProbe(*GetGameInterface()).Popups().Take();
        popup->sprite = batch.AddRequest();
        Oni* oni = GetOniMan()->OniPool().Alloc();
        oni->sprite = batch.AddRequest();
    }
    // An enemy still in the Game's layer when the program ends.
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ZAKO, ZakoPool()->Alloc(), 0), 0);
    // Three rounds with one sprite each for an item, a popup and an oni make nine requests.
    EXPECT_EQ(PrimPoolA().FreeCount(), spritesFree - 9);
    host.Shutdown();
    ResidentsDestroy();
    game = nullptr;
    // Every request went back, the effect manager's glow sparkles with the manager.
    EXPECT_EQ(PrimPoolA().FreeCount(), PrimPoolA().Capacity());
    EXPECT_EQ(batch.GetRequests()->Count(), 0);
}

} // namespace

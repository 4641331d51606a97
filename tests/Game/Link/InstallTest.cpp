/*
 * Checks the wiring that InstallSubsystems sets up and what undoes it. The installs fill global
 * link slots and register scene classes, so the first two tests begin with ResetGameLinks and
 * finish with the tables cleared, one through GameRootDestroy and one through a last reset. The
 * later tests use ResidentsFixture, which has already installed everything, built the residents
 * and sent request 2, so they can take records from sized pools. Those tests then watch how the
 * state digest, ClearStage and the stage links see these records.
 */
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/Player.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageCode.h"
#include "Game/Core/StageLinks.h"
#include "Game/Core/StageStart.h"
#include "Game/Core/StateDigest.h"
#include "Game/Debug/DebugScenes.h"
#include "Game/Debug/TestStageCodes.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Link/GameRoot.h"
#include "Game/Link/Residents.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/LinkSlotProbe.h"
#include "tests/Game/Core/StateDigestProbe.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Link/ResidentsFixture.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

// Gives the tests a non-null address to register as a scene factory.
SProc* MakeNothing() {
    return nullptr;
}

TEST(InstallTest, TheInstallsFillTheirSlotsAndTheRootTakesEverythingBack) {
    // The slots are global and outlive a test, so without this reset a value left by an earlier
    // test could satisfy the non-null checks below.
    ResetGameLinks();
    ASSERT_TRUE(InstallSubsystems()) << "no two subsystems claim one scene class number";
    EXPECT_NE(Links<EffectLinks>().killEffects.Get(), nullptr);
    const StageLinks& stage = Links<StageLinks>();
    for (const LinkSlot<void()>* slot :
         {&stage.reserveEnemyPools, &stage.sizeEmitterAndZakoPools, &stage.killItems})
        EXPECT_NE(slot->Get(), nullptr) << LinkSlotProbe(*slot).Name();
    EXPECT_NE(stage.clearEnemyShots.Get(), nullptr);
    for (SceneClass boot : {SceneClass::NowLoading, SceneClass::Notice, SceneClass::Zirel,
                            SceneClass::Signature, SceneClass::Taiken})
        EXPECT_NE(GetSceneFactory(boot), nullptr) << SceneClassName(boot);
    // The debug install's own classes, each with its name and factory.
    for (int32_t c = int32_t(SceneClass::FirstAdded); c < int32_t(DebugScene::End); ++c) {
        // The range is half open, from FirstAdded up to but not including End, so a debug scene
        // number added without a name or a factory fails here and prints its number.
        EXPECT_NE(SceneClassName(SceneClass(c)), nullptr) << c;
        EXPECT_NE(GetSceneFactory(SceneClass(c)), nullptr) << c;
    }
    EXPECT_STREQ(SceneClassName(DebugScene::StageHBoss), "StageHBoss");
    EXPECT_EQ(GameRscFactory(RscTag("ZAK")), &CreateZakoRsc) << "the stage's enemy file reader";
    EXPECT_NE(Links<BossLinks>().shotsCleared.Get(), nullptr);
    EXPECT_NE(Links<HudLinks>().newContinue.Get(), nullptr);

    ASSERT_NE(GameRootCreate(), nullptr);
    EXPECT_EQ(Links<RootLinks>().addResidents.Get(), &AddResidents);
    // Registered after the root exists, so the null check on Title below shows that
    // GameRootDestroy also drops factories set later than the installs.
    SetSceneFactory(SceneClass::Title, &MakeNothing);
    GameRootDestroy();
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_EQ(GetEfxMan(), nullptr);
    EXPECT_EQ(Links<RootLinks>().addResidents.Get(), nullptr);
    EXPECT_EQ(Links<EffectLinks>().killEffects.Get(), nullptr);
    EXPECT_EQ(Links<HudLinks>().newContinue.Get(), nullptr);
    EXPECT_EQ(GetSceneFactory(SceneClass::Title), nullptr);
    EXPECT_EQ(SceneClassName(DebugScene::StageHBoss), nullptr);
    // The start rows are treated apart: the test script's row must go with the rest, while stage 1
    // must still be found.
    EXPECT_EQ(FindStageStart(kTestScript), nullptr);
    EXPECT_NE(FindStageStart(kStage1), nullptr) << "the core's own rows stay";
}

// A folder installed before the debug modules that numbered a class of its own from the
// first free number would take SoundTest's: the installs fail and no game is built.
TEST(InstallTest, AClassNumberClaimedTwiceFailsTheInstallsAndBuildsNoGame) {
    const SceneClassRow earlier{AddedSceneClass(0), "EarlierFoldersClass", &MakeNothing};
    ResetGameLinks();
    ASSERT_TRUE(AddSceneClasses(std::span(&earlier, 1)));
    // A clash makes the result false but does not stop the work: the first claim keeps its row and
    // the remaining debug classes still go in.
    EXPECT_FALSE(InstallSubsystems());
    EXPECT_STREQ(SceneClassName(DebugScene::SoundTest), "EarlierFoldersClass");
    EXPECT_STREQ(SceneClassName(DebugScene::ScriptTest), "ScriptTest") << "the others are in";

    // Starts again with only the clashing row, so that GameRootCreate meets the conflict itself
    // and not the tables left by the call above.
    ResetGameLinks();
    ASSERT_TRUE(AddSceneClasses(std::span(&earlier, 1)));
    EXPECT_EQ(GameRootCreate(), nullptr);
    EXPECT_NE(std::string(DebugTraceBuffer()).find("no game is built"), std::string::npos);
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_EQ(SceneClassName(AddedSceneClass(0)), nullptr) << "nothing is left installed";
    EXPECT_EQ(Links<EffectLinks>().killEffects.Get(), nullptr);

    // No reset comes before this call, because the failed GameRootCreate must have emptied the
    // tables. Success here also shows that the earlier row alone caused the failure.
    EXPECT_TRUE(InstallSubsystems()) << "the same installs alone pass";
    ResetGameLinks();
}

// The links the subsystems' installs fill act on the resident managers' pools.
class GamePhaseResidentsTest : public linktest::ResidentsFixture {};

TEST_F(GamePhaseResidentsTest, TheDigestFoldsTheLiveRecordsOfEachSubsystem) {
    StateDigest& digest = GetStateDigest();
    // Kept because the random state is part of what the digest covers; the last comparison can
    // only hold once the seed is put back.
    const uint32_t seed = RandState();
    const uint32_t empty = digest.Compute();
    for (const char* part : {"efx=0", "s2p=0", "trails=0", "zako=0", "eshots=0", "emitters=0",
                             "items=0", "oni=0", "pshots=0", "contacts=0", "spawners=0"})
        EXPECT_NE(digest.Tally().find(part), std::string::npos) << part;
    struct Case {
        const char* shows;
        bool (*take)();
    };
    // The cases add up, since nothing is released between them: when the enemy is taken, the
    // effect record is still live. Each digest is therefore compared with the one before it and
    // not with the empty one.
    const Case cases[] = {
        {"efx=1", [] { return EfxMan::TakeRecord(EfxManProbe(*GetEfxMan()).Rings()) != nullptr; }},
        {"zako=1", [] { return ZakoPool()->Alloc() != nullptr; }},
        {"eshots=1", [] { return GetEShotMan()->Fire(0, 0, 0, 0, 0, 0) != nullptr; }},
        {"items=1", [] { return GetItemMan()->Spawn(SVec4(0, 0, 0), nullptr, 3, 1) != nullptr; }},
    };
    uint32_t last = empty;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.take()) << c.shows;
        EXPECT_NE(digest.Compute(), last) << c.shows;
        EXPECT_NE(digest.Tally().find(c.shows), std::string::npos) << digest.Tally();
        // Reads back the word just computed, which becomes the base for the next case.
        last = StateDigestProbe(digest).Word();
    }
    ClearStage(*game);
    // The small enemies are released by a call of their own, next to ClearStage, so that every
    // record taken above is back before the final digest.
    ZakoPool()->ReleaseAll();
    Srand(seed); // a spawn draws its launch
    EXPECT_EQ(digest.Compute(), empty) << digest.Tally();
}

TEST_F(GamePhaseResidentsTest, StageClearEmptiesItemsOniEnemyShotsAndEffects) {
    ItemMan& items = *GetItemMan();
    OniMan& oni = *GetOniMan();
    EShotMan& shots = *GetEShotMan();
    EfxMan& efx = *GetEfxMan();
    ASSERT_NE(items.Spawn(SVec4(0, 0, 0), nullptr, 3, 2), nullptr);
    ASSERT_NE(items.Spawn(SVec4(0, 0, 0), nullptr, 0, 2), nullptr);
    // Besides allowing a spawn, the running state gives ClearStage something to change: the check
    // below expects kOff.
    oni.SetState(OniMan::kRunning);
    ASSERT_NE(oni.SpawnOni(0, 2.0f), nullptr);
    ASSERT_NE(shots.Shots().Take(), nullptr);
    ASSERT_NE(EfxMan::TakeRecord(EfxManProbe(efx).Rings()), nullptr);
    ASSERT_NE(EfxMan::TakeRecord(EfxManProbe(efx).Sparks()), nullptr);
    ClearStage(*game);
    // A pool is empty of live records when its free count equals its capacity. The shots and
    // effects are also checked through their live lists, since a slot could be returned while a
    // list still counted it.
    EXPECT_EQ(items.ItemPool().FreeCount(), items.ItemPool().Capacity());
    EXPECT_EQ(oni.GetState(), OniMan::kOff);
    EXPECT_EQ(oni.OniPool().FreeCount(), oni.OniPool().Capacity());
    EXPECT_EQ(shots.ShotPool().FreeCount(), shots.ShotPool().Capacity());
    EXPECT_EQ(shots.Shots().Count(), 0);
    efx.ForEachPool([](int32_t i, auto& pair) {
        EXPECT_EQ(pair.Pool().FreeCount(), pair.Pool().Capacity()) << i;
        EXPECT_EQ(pair.Live().GetCount(), 0) << i;
    });
}

// A hit player's held items fall from where he is; a player going down asks whether the
// spawner runs, to stop it.
TEST_F(GamePhaseResidentsTest, TheStageAnswersThePlayersItemAndOniCalls) {
    UseTestPlayers();
    game->CreatePlayer(0, 0, 0, 0);
    Player& player = *game->GetPlayer(0);
    Frame();
    // The status is written after a frame has run, so nothing the new player sets during that
    // frame can overwrite these values.
    PlayerStatus& s = *player.GetStatus();
    s.state = PlayerStatus::kInPlay;
    s.lives = 2;
    s.itemsHeld = 7;
    player.GetPosition()[0] = 40.0f;
    player.Hit();
    EXPECT_EQ(s.itemsHeld, 0);
    ItemMan& items = *GetItemMan();
    // Capacity minus free slots is the number in use: seven held items must become seven live
    // ones, while the player's own count drops to zero.
    EXPECT_EQ(items.ItemPool().Capacity() - items.ItemPool().FreeCount(), 7);

    StageLinks& stage = Links<StageLinks>();
    EXPECT_EQ(stage.oniState(), OniMan::kOff);
    // The link is tried in both directions: a state set on the manager is read through the slot,
    // then one set through the slot is read from the manager.
    GetOniMan()->SetState(OniMan::kRunning);
    EXPECT_EQ(stage.oniState(), OniMan::kRunning);
    stage.setOniState(OniMan::kStopped);
    EXPECT_EQ(GetOniMan()->GetState(), OniMan::kStopped);
}

} // namespace

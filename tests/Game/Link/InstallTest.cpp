#include "Game/Core/GameLinks.h"
#include "Game/Core/GamePhase.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Link/GameRoot.h"
#include "Game/Link/Residents.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/StageResidents.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

using gametest::GameFixture;

namespace {

// The links the subsystems' installs fill act on the resident managers' pools.
class GamePhaseResidentsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetGameLinks();
        InstallSubsystems();
        GpSpritePoolResize(1024);
        ASSERT_TRUE(ResidentsCreate());
        StartGame();
        Drain();
        game->PostRequest(2, 0, 0, 0, 0);
        Frame();
    }
    void TearDown() override {
        host.Shutdown();
        ResidentsDestroy();
        ResetGameLinks();
        GameFixture::TearDown();
    }
};

TEST_F(GamePhaseResidentsTest, StageClearEmptiesItemsEnemyShotsAndEffects) {
    ItemMan& items = *GetItemMan();
    EShotMan& shots = *GetEShotMan();
    EfxMan& efx = *GetEfxMan();
    ASSERT_NE(items.ItemPool().Alloc(), nullptr);
    ASSERT_NE(items.ItemPool().Alloc(), nullptr);
    EShot* shot = shots.ShotPool().Alloc();
    ASSERT_NE(shot, nullptr);
    shots.Shots().PushBack(shot);
    ASSERT_NE(EfxMan::TakeRecord(efx.Rings()), nullptr);
    ASSERT_NE(EfxMan::TakeRecord(efx.Sparks()), nullptr);
    ClearStage(*game);
    EXPECT_EQ(items.ItemPool().FreeCount(), items.ItemPool().Capacity());
    EXPECT_EQ(shots.ShotPool().FreeCount(), shots.ShotPool().Capacity());
    EXPECT_EQ(shots.Shots().GetCount(), 0);
    efx.ForEachPool([](int32_t i, auto& pair) {
        EXPECT_EQ(pair.pool.FreeCount(), pair.pool.Capacity()) << i;
        EXPECT_EQ(pair.live.GetCount(), 0) << i;
    });
}

} // namespace

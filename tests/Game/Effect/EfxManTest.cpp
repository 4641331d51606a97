#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class EfxManTest : public ::testing::Test {
protected:
    void SetUp() override {
        GpSpritePoolResize(1024);
        efx = std::make_unique<EfxMan>();
        efx->DispatchEvent(SProc::EVENT_INIT, 0);
    }
    void TearDown() override {
        efx.reset();
        EXPECT_EQ(PrimPoolA().FreeCount(), PrimPoolA().Capacity());
    }
    SGpSpriteBatch batch;
    std::unique_ptr<EfxMan> efx;
};

TEST_F(EfxManTest, InitNamesTheManagerAndGivesTheSpritePoolItsSize) {
    EXPECT_STREQ(efx->GetName(), "EfxMan");
    EXPECT_EQ(efx->GetResult(), 0);
    EXPECT_EQ(PrimPoolA().Capacity(), EfxMan::kSpritePoolSize);
    EXPECT_EQ(EfxMan::Instance(), efx.get());
}

TEST_F(EfxManTest, SpritePoolInUseGrowsSoNoHolderIsLeftDangling) {
    // A screen still alive holds requests when the manager starts (the one that asked for
    // the residents is disposed two frames later and deletes them then).
    GpSpritePoolResize(1024);
    PrimEntryA* held[3];
    for (PrimEntryA*& r : held) {
        r = batch.AddRequest();
        ASSERT_NE(r, nullptr);
        r->position.x = 42.0f;
    }
    EfxMan::SizeSpritePool();
    EXPECT_EQ(PrimPoolA().Capacity(), 10240);
    EXPECT_EQ(PrimPoolA().FreeCount(), 10240 - 3);
    EXPECT_EQ(batch.GetRequests()->Count(), 3);
    for (PrimEntryA* r : held) {
        EXPECT_EQ(r->GetList(), batch.GetRequests());
        EXPECT_EQ(r->position.x, 42.0f);
    }
    // The holder's own deletion later is an ordinary release.
    for (PrimEntryA* r : held)
        delete r;
    EXPECT_EQ(PrimPoolA().FreeCount(), 10240);

    // An empty pool of any other size takes the size exactly; a larger pool in use is kept.
    GpSpritePoolResize(20000);
    EfxMan::SizeSpritePool();
    EXPECT_EQ(PrimPoolA().Capacity(), 10240);
    GpSpritePoolResize(20000);
    PrimEntryA* r = batch.AddRequest();
    EfxMan::SizeSpritePool();
    EXPECT_EQ(PrimPoolA().Capacity(), 20000);
    delete r;
    GpSpritePoolResize(10240);
}

TEST_F(EfxManTest, SpawnsBeyondThePoolCreateNothingUntilParticlesEnd) {
    // 1100 sprite particles in one frame: 1024 are made, the last 76 make nothing.
    std::vector<EfxSprite*> made;
    int32_t refused = 0;
    for (int32_t i = 0; i < 1100; ++i) {
        EfxSprite* p = EfxMan::TakeSpriteRecord(efx->Sprites(), &batch);
        if (p)
            made.push_back(p);
        else
            ++refused;
    }
    EXPECT_EQ(made.size(), 1024u);
    EXPECT_EQ(refused, 76);
    EXPECT_EQ(efx->Sprites().Live().Count(), 1024);
    EXPECT_EQ(batch.GetRequests()->Count(), 1024);
    EXPECT_EQ(PrimPoolA().FreeCount(), 10240 - 1024);

    // Ending ten particles lets ten more spawn.
    for (int32_t i = 0; i < 10; ++i)
        delete made[i * 100];
    int32_t again = 0;
    for (int32_t i = 0; i < 20; ++i)
        again += EfxMan::TakeSpriteRecord(efx->Sprites(), &batch) != nullptr;
    EXPECT_EQ(again, 10);
    EXPECT_EQ(efx->Sprites().Live().Count(), 1024);
}

TEST_F(EfxManTest, DeletingARecordReturnsItsSlotAndItsSpriteRequest) {
    EfxSpark* spark = EfxMan::TakeSpriteRecord(efx->Sparks(), &batch);
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(spark->sprite, nullptr);
    EXPECT_EQ(spark->GetList(), &efx->Sparks().Live());
    EXPECT_EQ(efx->Sparks().Pool().FreeCount(), 511);
    EXPECT_EQ(PrimPoolA().FreeCount(), 10239);
    delete spark;
    EXPECT_EQ(efx->Sparks().Pool().FreeCount(), 512);
    EXPECT_EQ(efx->Sparks().Live().Count(), 0);
    EXPECT_EQ(PrimPoolA().FreeCount(), 10240);
    EXPECT_EQ(batch.GetRequests()->Count(), 0);
}

TEST_F(EfxManTest, RecordWithoutARequestIsDeletedAtOnceAndLeavesNoTrace) {
    // Exhaust the request pool: the fresh record finds no request and is given back.
    GpSpritePoolResize(2);
    PrimEntryA* a = batch.AddRequest();
    PrimEntryA* b = batch.AddRequest();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(EfxMan::TakeSpriteRecord(efx->TweenSprites(), &batch), nullptr);
    EXPECT_EQ(efx->TweenSprites().Pool().FreeCount(), 128);
    EXPECT_EQ(efx->TweenSprites().Live().Count(), 0);
    EXPECT_EQ(EfxMan::TakeSpriteRecord(efx->Swaying(), nullptr), nullptr);
    EXPECT_EQ(efx->Swaying().Pool().FreeCount(), 128);

    // A record that never had a request deletes nothing but itself.
    EfxLerpSprite* lerp = efx->LerpSprites().Pool().Alloc();
    ASSERT_NE(lerp, nullptr);
    delete lerp;
    EXPECT_EQ(efx->LerpSprites().Pool().FreeCount(), 256);
    EXPECT_EQ(PrimPoolA().FreeCount(), 0);
    delete a;
    delete b;
    GpSpritePoolResize(10240);
}

TEST_F(EfxManTest, ReleasingAPoolReleasesEverySpriteItsRecordsOwnAndEmptiesTheList) {
    for (int32_t i = 0; i < 5; ++i)
        ASSERT_NE(EfxMan::TakeSpriteRecord(efx->Swaying(), &batch), nullptr);
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NE(EfxMan::TakeSpriteRecord(efx->Sprites(), &batch), nullptr);
    EXPECT_EQ(PrimPoolA().FreeCount(), 10240 - 8);
    efx->Swaying().Pool().ReleaseAll();
    EXPECT_EQ(efx->Swaying().Live().Count(), 0);
    EXPECT_EQ(efx->Swaying().Pool().FreeCount(), 128);
    EXPECT_EQ(PrimPoolA().FreeCount(), 10240 - 3);
    EXPECT_EQ(efx->Sprites().Live().Count(), 3);
    EXPECT_EQ(batch.GetRequests()->Count(), 3);
}

TEST_F(EfxManTest, EveryKindBuildsAndReleasesItsRecordsInItsPool) {
    // One record of each kind, sprite kinds with their request; the trail holds points.
    int32_t taken = 0;
    efx->ForEachPool([&](int32_t, auto& pair) {
        using Record = std::remove_pointer_t<decltype(pair.Pool().Alloc())>;
        Record* r;
        if constexpr (std::is_base_of_v<EfxSpriteRecord, Record>)
            r = EfxMan::TakeSpriteRecord(pair, &batch);
        else
            r = EfxMan::TakeRecord(pair);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetList(), &pair.Live());
        ++taken;
    });
    EXPECT_EQ(taken, 16);
    EfxTrail* trail = static_cast<EfxTrail*>(efx->Trails().Live().GetHead());
    trail->points.resize(65, EfxTrailPoint{SVec4(0, 0, 0), 1.0f, nullptr});
    // Sprite particles, sparks, swaying, interpolated and tween sprites own requests.
    EXPECT_EQ(PrimPoolA().FreeCount(), 10240 - 5);
    // The charge glow only remembers its discs; releasing it leaves them alive.
    EfxChargeGlow* glow = static_cast<EfxChargeGlow*>(efx->ChargeGlows().Live().GetHead());
    glow->outerDisc = static_cast<EfxDisc*>(efx->Discs().Live().GetHead());
    efx->ChargeGlows().Pool().ReleaseAll();
    EXPECT_EQ(efx->Discs().Live().Count(), 1);
    // Teardown releases the rest (and the sanitizer build checks nothing leaks).
}

} // namespace

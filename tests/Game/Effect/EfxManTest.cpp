// The effect manager as a whole: its pools and their limits, the sprite-request pool,
// kill-all, the owner cancels, the update and draw orders and what pause, the continue
// countdown and the time stop do to the effects.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/HudCalls.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "tests/Game/Effect/EffectMeshListProbe.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Vrek/Graphic/SGpFrameSeqProbe.h"

#include <algorithm>
#include <vector>

using efxtest::EfxFixture;
using efxtest::kOrigin;

namespace {

// Adds a sprite spawn with short arguments, a search of the logged draw list and a batch of the
// test's own. The batch lets a test take sprite requests from the shared pool with no particle
// behind them. Such requests must be given back before the test ends, since the fixture's TearDown
// expects the request pool to be full again.
class EfxManTest : public EfxFixture {
protected:
    // Returns null when the manager has no free record or no sprite request left, which the pool
    // tests count on. The record's countdown starts at colourFrames, so the default of 100 reads
    // 99 after one update. An owner of -1 stands for no owner.
    EfxSprite* Sprite(int32_t owner = -1, int32_t colourFrames = 100) {
        return efx->SpawnSprite({.priority = kPrioFarFront,
                                 .position = &kOrigin,
                                 .frames = AnimFlash,
                                 .colourFrames = colourFrames,
                                 .fadeFrames = 10,
                                 .ownerId = owner});
    }
    // Compares by address and ignores the position in the bucket, so it shows that an object was
    // entered but not in what order. Callers clear the list before the frame they ask about, or an
    // entry of an earlier frame could satisfy it.
    bool Entered(int32_t priority, const SGpObj* obj) const {
        const std::vector<SGpObj*> bucket = list.Bucket(priority);
        return std::find(bucket.begin(), bucket.end(), obj) != bucket.end();
    }
    SGpSpriteBatch batch;
};

// Needs no spawn or step of its own: SetUp has already added the manager to the Game and run one
// frame.
TEST_F(EfxManTest, InitNamesTheManagerAndSizesPoolsAndPrimitives) {
    EXPECT_STREQ(efx->GetName(), "EfxMan");
    EXPECT_EQ(efx->GetResult(), 0);
    EXPECT_EQ(PrimPoolA().Capacity(), EfxMan::kSpritePoolSize);
    EXPECT_EQ(EfxMan::Instance(), efx.get());
    // A generic lambda, because each pool holds a different record type. The index it receives
    // follows the visiting order of ForEachPool, and kPoolCapacities must list its sizes in that
    // same order.
    efx->ForEachPool([](int32_t i, auto& pool) {
        EXPECT_EQ(pool.Pool().Capacity(), EfxMan::kPoolCapacities[i]) << i;
    });
    EXPECT_EQ(EfxManProbe(*efx).StreakQuads().GetPrimCount(), 256);
    EXPECT_EQ(EfxManProbe(*efx).PixelLines().GetPrimCount(), 256);
    EXPECT_EQ(EfxManProbe(*efx).PixelLines().GetVertsPerPrim(), 2);
    // The primitive counts above are room reserved, while the draw counts are what the last update
    // filled in. With nothing spawned yet, both stay at 0.
    EXPECT_EQ(EfxManProbe(*efx).StreakQuads().GetDrawCount(), 0);
    EXPECT_EQ(EfxManProbe(*efx).PixelLines().GetDrawCount(), 0);
    // The glow list's 32 sparkles hold requests of the engine's pool for the whole run.
    EXPECT_EQ(PrimPoolA().FreeCount(), EfxMan::kSpritePoolSize - 32);
}

// Sizes the pool twice while requests are out. After the first call 35 are in use, the 32 sparkles
// and the 3 held here, so 10240 - 35 = 10205 are free, which is free0 - 3. Deleting the three puts
// them back, and the second call must leave the count at free0.
TEST_F(EfxManTest, SpritePoolInUseGrowsSoNoHolderIsLeftDangling) {
    // A screen still alive holds requests when the manager starts (the one that asked for
    // the residents is disposed two frames later and deletes them then).
    const int32_t free0 = PrimPoolA().FreeCount();
    PrimEntryA* held[3];
    for (PrimEntryA*& r : held) {
        r = batch.AddRequest();
        ASSERT_NE(r, nullptr);
        // A marker value: if sizing the pool moved or cleared entries in use, the held pointers
        // would no longer read 42 or would no longer be linked in the batch's list.
        r->position.x = 42.0f;
    }
    EfxMan::SizeSpritePool();
    EXPECT_EQ(PrimPoolA().Capacity(), 10240);
    EXPECT_EQ(PrimPoolA().FreeCount(), free0 - 3);
    for (PrimEntryA* r : held) {
        EXPECT_EQ(r->GetList(), batch.GetRequests());
        EXPECT_EQ(r->position.x, 42.0f);
        delete r;
    }
    // A smaller pool in use grows to the size and keeps its requests where they are.
    const SNode* sparkle = EffectMeshListProbe(efx->MeshList()).Sparkle(0);
    EffectMeshListProbe(efx->MeshList()).SparkleBatch().GetRequests();
    EfxMan::SizeSpritePool();
    EXPECT_EQ(EffectMeshListProbe(efx->MeshList()).Sparkle(0), sparkle);
    EXPECT_EQ(PrimPoolA().FreeCount(), free0);
}

// A spawn on a full pool must return null and leave the existing particles alone; it must not
// recycle the oldest one. Deleting a record is what makes room again.
TEST_F(EfxManTest, SpawnsBeyondThePoolCreateNothingUntilParticlesEnd) {
    // 1100 sprite particles in one frame: 1024 are made, the last 76 make nothing.
    std::vector<EfxSprite*> made;
    int32_t refused = 0;
    for (int32_t i = 0; i < 1100; ++i) {
        EfxSprite* p = Sprite();
        if (p)
            made.push_back(p);
        else
            ++refused;
    }
    EXPECT_EQ(made.size(), 1024u);
    EXPECT_EQ(refused, 76);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 1024);
    // One request for each live record: a refused spawn that had taken a request before failing
    // would push this above 1024.
    EXPECT_EQ(game->GetSpriteBatch(10)->GetRequests()->Count(), 1024);
    // The live ones are untouched by the refusals and all age on.
    End();
    // Each countdown started at 100 and has had one update. A record that was reused by one of the
    // refused spawns, or skipped in the walk, would not read 99.
    for (EfxSprite* p : made)
        EXPECT_EQ(p->countdown, 99);
    // Ending ten particles lets ten more spawn.
    for (int32_t i = 0; i < 10; ++i)
        delete made[size_t(i) * 100];
    int32_t again = 0;
    // Twenty tries for ten free slots: the first ten succeed and the rest get null, so the sum is
    // 10.
    for (int32_t i = 0; i < 20; ++i)
        again += Sprite() != nullptr;
    EXPECT_EQ(again, 10);
}

// A sprite kind needs two things, a record from its own pool and a request from the shared one.
// When the second cannot be had, the first must go back, or each failed spawn would shrink the
// record pool. The free counts, equal to the full capacities, show that nothing was kept.
TEST_F(EfxManTest, SpriteKindsWithoutARequestLeaveNoRecord) {
    // Exhaust the request pool: the fresh record finds no request and is given back.
    std::vector<PrimEntryA*> hog;
    // Takes requests until AddRequest returns null, which leaves the shared pool empty whatever
    // its size and however many the sparkles hold.
    while (PrimEntryA* r = batch.AddRequest())
        hog.push_back(r);
    EXPECT_EQ(Sprite(), nullptr);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Pool().FreeCount(), 1024);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 0);
    const SVec2 size(1, 1);
    EXPECT_EQ(efx->SpawnSpark({.priority = kPrioNearGlow1,
                               .kind = 1,
                               .position = &kOrigin,
                               .frames = AnimSpark,
                               .size = &size,
                               .startColour = &kOrigin,
                               .endColour = &kOrigin,
                               .speed = 1,
                               .life = 60}),
              nullptr);
    EXPECT_EQ(EfxManProbe(*efx).Sparks().Pool().FreeCount(), 512);
    // Goes straight to the shared helper, with no batch to ask for a request. The outcome must be
    // the same as for a failed spawn: null, and all 128 records free.
    EXPECT_EQ(EfxMan::TakeSpriteRecord(EfxManProbe(*efx).Swaying(), nullptr), nullptr);
    EXPECT_EQ(EfxManProbe(*efx).Swaying().Pool().FreeCount(), 128);
    // Hands the hoarded requests back, since TearDown compares the pool's free count with its
    // capacity.
    for (PrimEntryA* r : hog)
        delete r;
}

// Puts something in each pool, in the pixel lines and in the overlay slot first, so that an item
// the kill-all forgets is seen as a leftover and not mistaken for one that was empty all along.
TEST_F(EfxManTest, KillAllEmptiesEveryPoolButTheInterpolatedSprites) {
    const SVec4 white(1, 1, 1, 1);
    ASSERT_NE(efx->SpawnPixel({.position = &kOrigin, .colour = &white, .speed = 1, .life = 10}),
              nullptr);
    // The pixel's line enters the draw count only at an update. Without this step the count would
    // be 0 before the kill-all as well, and the check after it would prove nothing.
    End();
    EXPECT_EQ(EfxManProbe(*efx).PixelLines().GetDrawCount(), 1);
    // A record of every pool (never updated here: most kinds fill theirs elsewhere).
    int32_t taken = 0;
    // Alloc stands inside decltype and is not evaluated, so naming the record type takes nothing
    // from the pool. Types derived from EfxSpriteRecord need a request too and go through
    // TakeSpriteRecord with the test's batch; the others need a record alone.
    efx->ForEachPool([&](int32_t, auto& pool) {
        using Record = std::remove_pointer_t<decltype(pool.Pool().Alloc())>;
        Record* r;
        if constexpr (std::is_base_of_v<EfxSpriteRecord, Record>)
            r = EfxMan::TakeSpriteRecord(pool, &batch);
        else
            r = EfxMan::TakeRecord(pool);
        ASSERT_NE(r, nullptr);
        ++taken;
    });
    EXPECT_EQ(taken, 16);
    SGpObj_Blend overlay;
    efx->SetOverlayDrawable(&overlay);
    efx->KillAll();
    efx->ForEachPool([](int32_t i, auto& pool) {
        // The index counts from 0, so 13 is the fourteenth pool, as the message prints it. That
        // one keeps its record and has one fewer free than its capacity; the others must be empty
        // with their whole capacity free.
        EXPECT_EQ(pool.Count(), i == 13 ? 1 : 0) << "pool " << i + 1;
        EXPECT_EQ(pool.Pool().FreeCount(), pool.Pool().Capacity() - (i == 13)) << i + 1;
    });
    EXPECT_EQ(EfxManProbe(*efx).PixelLines().GetDrawCount(), 0);
    EXPECT_EQ(efx->GetOverlayDrawable(), nullptr);
    // The manager's KILL is a kill-all too.
    ASSERT_NE(Sprite(), nullptr);
    efx->HandleKill(0);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 0);
    // The spared record survived both kills and still holds a request of the test's batch. Freeing
    // it here returns that request before TearDown counts the pool.
    EfxManProbe(*efx).LerpSprites().FreeAll();
}

// Each of the five pools gets four records, for owners 0, 16, -1 and 0. Cancelling 4 leaves 4,
// cancelling 0 leaves 2 and cancelling -1 leaves 1, the one of owner 16. So -1 is matched like any
// other value and does not mean everybody.
TEST_F(EfxManTest, OwnerCancelsSpareOtherOwners) {
    const SVec4 c(1, 1, 1, 1);
    const SMatrix m = SMatrix::FromPreset(1);
    const SVec2 size(1, 1);
    for (int32_t owner : {0, 16, -1, 0}) {
        ASSERT_NE(Sprite(owner), nullptr);
        ASSERT_NE(efx->SpawnStreak({.cell = 0,
                                    .position = &kOrigin,
                                    .velocity = &kOrigin,
                                    .life = 10,
                                    .ownerId = owner}),
                  nullptr);
        ASSERT_NE(efx->SpawnRing({.cell = 0,
                                  .easing = kRingEaseInOut,
                                  .transform = &m,
                                  .endRadius = 10,
                                  .endWidth = 5,
                                  .innerColour = &c,
                                  .outerColour = &c,
                                  .life = 10,
                                  .ownerId = owner}),
                  nullptr);
        ASSERT_NE(efx->SpawnDisc({.cell = 0,
                                  .easing = kRingEaseInOut,
                                  .transform = &m,
                                  .endRadius = 10,
                                  .centreColour = &c,
                                  .edgeColour = &c,
                                  .life = 10,
                                  .ownerId = owner}),
                  nullptr);
        ASSERT_NE(efx->SpawnSpark({.priority = kPrioNearGlow1,
                                   .kind = 0,
                                   .position = &kOrigin,
                                   .frames = AnimSpark,
                                   .size = &size,
                                   .startColour = &c,
                                   .endColour = &c,
                                   .speed = 1,
                                   .life = 60,
                                   .ownerId = owner}),
                  nullptr);
    }
    // One row for each pool: a name for failure messages, the cancel method as a member pointer,
    // and a captureless lambda that counts what is left.
    struct Case {
        const char* pool;
        void (EfxMan::*cancel)(int32_t);
        int32_t (*live)(EfxMan&);
    };
    const Case cases[] = {
        {"sprites", &EfxMan::CancelSprites,
         [](EfxMan& e) { return EfxManProbe(e).Sprites().Count(); }},
        {"streaks", &EfxMan::CancelStreaks,
         [](EfxMan& e) { return EfxManProbe(e).Streaks().Count(); }},
        {"rings", &EfxMan::CancelRings, [](EfxMan& e) { return EfxManProbe(e).Rings().Count(); }},
        {"discs", &EfxMan::CancelDiscs, [](EfxMan& e) { return EfxManProbe(e).Discs().Count(); }},
        {"sparks", &EfxMan::CancelSparks,
         [](EfxMan& e) { return EfxManProbe(e).Sparks().Count(); }},
    };
    // Each row starts by expecting 4, which also shows that the cancels of the rows before it did
    // not reach into this pool. The raw pointer is taken because unique_ptr offers no ->* operator
    // for calling through a member pointer.
    for (const Case& c : cases) {
        (efx.get()->*c.cancel)(4); // nobody's: nothing changes
        EXPECT_EQ(c.live(*efx), 4) << c.pool;
        (efx.get()->*c.cancel)(0);
        EXPECT_EQ(c.live(*efx), 2) << c.pool;
        (efx.get()->*c.cancel)(-1); // the ownerless ones
        EXPECT_EQ(c.live(*efx), 1) << c.pool;
    }
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Head()->ownerId, 16);
    EXPECT_EQ(EfxManProbe(*efx).Sparks().Head()->ownerId, 16);
    // The model and tween pools are walked the same way.
    EfxModel* model = EfxMan::TakeRecord(EfxManProbe(*efx).Models());
    // These two records are taken without a spawn call, so the owner has to be written by hand.
    // Cancelling owner 0 in both pools must spare the model of owner 16 and end the tween sprite.
    model->ownerId = 16;
    EfxTweenSprite* tween = EfxMan::TakeSpriteRecord(EfxManProbe(*efx).TweenSprites(), &batch);
    tween->ownerId = 0;
    efx->CancelModels(0);
    efx->CancelTweenSprites(0);
    EXPECT_EQ(EfxManProbe(*efx).Models().Count(), 1);
    EXPECT_EQ(EfxManProbe(*efx).TweenSprites().Count(), 0);
}

// Compares whole buckets, so a missing, extra or swapped entry fails. In each pair the world
// packet comes directly before the shape it places, and the identity transform follows the last
// ring.
TEST_F(EfxManTest, DrawEntersRingsDiscsAndOverlayAtPrioritySixInThatOrder) {
    const SVec4 c(1, 1, 1, 1);
    const SMatrix m = SMatrix::FromPreset(1);
    const EfxRingSpawn ring{.cell = 0,
                            .easing = kRingEaseInOut,
                            .transform = &m,
                            .endRadius = 10,
                            .endWidth = 5,
                            .innerColour = &c,
                            .outerColour = &c,
                            .life = 10};
    EfxRing* back = efx->SpawnRing(ring);
    // Same description as the ring before it, but spawned through the front variant: its packets
    // are expected in bucket 22 and must not appear in bucket 6.
    EfxRing* front = efx->SpawnRingFront(ring);
    EfxDisc* disc = efx->SpawnDisc({.cell = 0,
                                    .easing = kRingEaseInOut,
                                    .transform = &m,
                                    .endRadius = 10,
                                    .centreColour = &c,
                                    .edgeColour = &c,
                                    .life = 10});
    SGpObj_Blend overlay;
    efx->SetOverlayDrawable(&overlay);
    // SetUp's frame has already logged entries. Clearing them and calling the manager's draw
    // directly leaves only its own entries in the buckets.
    list.Clear();
    efx->HandleDraw(0);
    SGpObj* identity = GetTransformPacket(1);
    const std::vector<SGpObj*> six = {&back->world,
                                      &back->shape,
                                      identity,
                                      &disc->world,
                                      &disc->shape,
                                      &overlay,
                                      &EfxManProbe(*efx).SpriteBatch(),
                                      identity};
    EXPECT_EQ(list.Bucket(6), six);
    EXPECT_EQ(list.Bucket(22), (std::vector<SGpObj*>{&front->world, &front->shape, identity}));
    EXPECT_EQ(list.Bucket(3), (std::vector<SGpObj*>{identity, &EfxManProbe(*efx).StreakQuads()}));
    EXPECT_EQ(list.Bucket(16), (std::vector<SGpObj*>{&EfxManProbe(*efx).PixelLines()}));
    EXPECT_EQ(list.Bucket(19), (std::vector<SGpObj*>{&efx->MeshList()}));
    // Without a drawable the layer still enters the batch and the identity transform.
    efx->SetOverlayDrawable(nullptr);
    // With no rings or discs left, the identity that closes the ring group is still entered, then
    // the batch, then the closing identity.
    efx->KillAll();
    list.Clear();
    efx->HandleDraw(0);
    EXPECT_EQ(list.Bucket(6),
              (std::vector<SGpObj*>{identity, &EfxManProbe(*efx).SpriteBatch(), identity}));
}

TEST_F(EfxManTest, PausedAndContinueFramesDrawWithoutAgeing) {
    EfxSprite* s = Sprite();
    const SMatrix m = SMatrix::FromPreset(1);
    const SVec4 c(1, 1, 1, 1);
    EfxRing* ring = efx->SpawnRing({.cell = 0,
                                    .easing = kRingEaseInOut,
                                    .transform = &m,
                                    .endRadius = 10,
                                    .endWidth = 5,
                                    .innerColour = &c,
                                    .outerColour = &c,
                                    .life = 100});
    // A whole frame through the Game, which ages both effects by one: the sprite's countdown goes
    // from 100 to 99 and the ring's age from 0 to 1. These are the values the frozen frames must
    // keep.
    Frame();
    ASSERT_EQ(s->countdown, 99);
    ASSERT_EQ(ring->age, 1);
    // The continue countdown: the Game sends no END to its managers, and the manager's
    // own check holds when one reaches it anyway. Every frame still draws.
    game->PhaseWord() = Game::kPhaseFrozen;
    // Frame tests the Game's side of the hold and End, which calls the manager directly, tests the
    // manager's own. Five rounds of both must change neither value.
    for (int32_t i = 0; i < 5; ++i) {
        list.Clear();
        Frame();
        EXPECT_TRUE(Entered(6, &ring->world));
        End();
    }
    EXPECT_EQ(s->countdown, 99);
    EXPECT_EQ(ring->age, 1);
    // One frame of play moves each value by exactly one, so the time spent frozen is dropped and
    // not caught up.
    game->PhaseWord() = Game::kPhasePlay;
    Frame();
    EXPECT_EQ(s->countdown, 98);
    EXPECT_EQ(ring->age, 2);

    // The pause: the same, through the player's pause menu.
    game->SetSceneId(9);
    Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 0; };
    // Start is down for a single frame, and the hook above lets only side 0 pause. The assert
    // after it makes sure that the pause really opened, or the loop below would test ordinary
    // frames.
    gametest::SetStart(Game::GetPadRaw(0), true);
    Frame();
    gametest::SetStart(Game::GetPadRaw(0), false);
    ASSERT_TRUE(game->IsPaused());
    // Read after the frame that opened the pause, so the test does not depend on whether that
    // frame still aged the effects.
    const int32_t countdown = s->countdown, age = ring->age;
    for (int32_t i = 0; i < 5; ++i) {
        list.Clear();
        Frame();
        EXPECT_TRUE(Entered(19, &efx->MeshList()));
    }
    EXPECT_EQ(s->countdown, countdown);
    EXPECT_EQ(ring->age, age);
}

// The time stop holds an effect only if it was spawned with freeze set. The two sprites differ in
// that flag alone: after three updates at a velocity of 2, the unflagged one is at 6 and the
// flagged one still at 0.
TEST_F(EfxManTest, FreezeHoldsOnlyFlaggedEffectsDuringTheTimeStop) {
    const SVec4 v(2, 0, 0, 0);
    EfxSprite* frozen = efx->SpawnSprite({.priority = kPrioFarFront,
                                          .position = &kOrigin,
                                          .frames = AnimFlash,
                                          .colourFrames = 100,
                                          .fadeFrames = 10,
                                          .velocity = &v,
                                          .freeze = true});
    EfxSprite* moving = efx->SpawnSprite({.priority = kPrioFarFront,
                                          .position = &kOrigin,
                                          .frames = AnimFlash,
                                          .colourFrames = 100,
                                          .fadeFrames = 10,
                                          .velocity = &v});
    EfxStreak* streak = efx->SpawnStreak(
        {.cell = 0, .position = &kOrigin, .velocity = &v, .life = 50, .freeze = true});
    const SMatrix m = SMatrix::FromPreset(1);
    const SVec4 c(1, 1, 1, 1), drift(0, 1, 0, 1);
    EfxRing* ring = efx->SpawnRing({.cell = 0,
                                    .easing = kRingEaseInOut,
                                    .transform = &m,
                                    .endRadius = 10,
                                    .endWidth = 5,
                                    .innerColour = &c,
                                    .outerColour = &c,
                                    .life = 50,
                                    .drift = &drift,
                                    .freeze = true});
    game->SetTimeStop(true);
    End(3);
    EXPECT_EQ(frozen->sprite->position.x, 0.0f);
    EXPECT_EQ(frozen->countdown, 100);
    // The animation must stop along with the movement and the countdown, so its clock is checked
    // as well.
    EXPECT_EQ(SGpFrameSeqProbe(frozen->frames).GetTime(), 0.0f);
    EXPECT_EQ(moving->sprite->position.x, 6.0f);
    EXPECT_EQ(streak->age, 0);
    EXPECT_EQ(streak->head.x, 0.0f);
    EXPECT_EQ(EfxManProbe(*efx).StreakQuads().GetDrawCount(), 1); // still drawn
    // A frozen ring keeps its age but is rebuilt and still drifts.
    EXPECT_EQ(ring->age, 0);
    // Element [3][1] is the vertical translation: a drift of 1 applied in three updates gives 3,
    // although the age has not moved.
    EXPECT_EQ(ring->world.GetMatrix()->m[3][1], 3.0f);
    game->SetTimeStop(false);
    End();
    // One update after the release gives one step of 2, not the 8 that four updates would have
    // made: the held steps are lost.
    EXPECT_EQ(frozen->sprite->position.x, 2.0f);
    EXPECT_EQ(streak->age, 1);
}

// Pins the order of the layers within a frame: an effect made after the manager's END has to wait
// for the next frame's END to lose its first count.
TEST_F(EfxManTest, EffectsSpawnedAfterTheManagersEndAreFirstUpdatedNextFrame) {
    // A process of a layer the Game steps after layer 7 (the small enemies' layer 2).
    struct Spawner : SProc {
        EfxMan* efx;
        EfxSprite* made = nullptr;
        // Spawns once and keeps the pointer, so later frames age that same sprite and do not
        // replace it with a new one.
        void HandleEnd(int32_t) override {
            if (!made)
                made = efx->SpawnSprite({.priority = kPrioFarFront,
                                         .position = &kOrigin,
                                         .frames = AnimFlash,
                                         .colourFrames = 50,
                                         .fadeFrames = 10});
        }
    };
    auto* spawner = new Spawner;
    // The member has no initial value and HandleEnd reads it, so it must be set before the process
    // is given to the Game.
    spawner->efx = efx.get();
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ZAKO, spawner, 0), 0);
    Frame(); // the spawner starts running
    // In this frame the manager's END comes first and the spawner's after it, so the sprite is
    // made with 50 and still reads 50. The next frame's END takes it to 49.
    Frame();
    ASSERT_NE(spawner->made, nullptr);
    EXPECT_EQ(spawner->made->countdown, 50);
    Frame();
    EXPECT_EQ(spawner->made->countdown, 49);
}

} // namespace

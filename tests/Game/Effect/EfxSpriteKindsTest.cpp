// The small sprite kinds headless: swaying and interpolated sprites, growing sprites,
// charge glows and the puff presets, by their frames and their random draws.
#include "Game/Core/Game.h"
#include "Game/Core/StageLinks.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <cmath>

using efxtest::EfxFixture;

namespace {

// The test moves this clock between cases. It stands at namespace scope so that the lambda put
// into the stage links can read it without a capture.
float g_mapTime = 0.0f;

class EfxSpriteKindsTest : public EfxFixture {
protected:
    // The links are shared beyond one test, so they are reset here; otherwise the map clock set by
    // the puff test would stay in place for later tests.
    void TearDown() override {
        ResetLinks<StageLinks>();
        EfxFixture::TearDown();
    }
    // The random draws of n passes, less the explosions' one a pass.
    int32_t DrawsOf(int32_t n = 1) {
        // The generator's state is compared before and after. The explosions' draws are then taken
        // off, so 10 passes that cost 14 draws in all count as 4.
        const uint32_t start = RandState();
        End(n);
        return efxtest::DrawsBetween(start, RandState()) - n;
    }
};

TEST_F(EfxSpriteKindsTest, ASwayingSpriteSinksSwingsWiderAndFadesOverItsSecondHalf) {
    const SVec4 at(50.0f, 100.0f, 5.0f, 1.0f);
    const uint32_t start = RandState();
    EfxSwaying* w = efx->SpawnSwaying(
        {.position = &at, .frames = EngraSeq, .period = 120.0f, .speed = -2.0f, .life = 400});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(efxtest::DrawsBetween(start, RandState()), 3); // spin, phase, size
    PrimEntryA* r = w->sprite;
    const SGpCell* first = r->cell;
    EXPECT_GE(r->scale.x, 0.2f);
    EXPECT_LE(r->scale.x, 0.4f);
    // The phase is an offset in frames, added to the age before dividing by the period. The result
    // is in turns, so one period is one whole swing.
    auto swayAt = [&](int32_t age, float amplitude) {
        return at.x + SinTurn((float(age) + float(w->phase)) / 120.0f) * amplitude;
    };
    End(); // age 0
    EXPECT_FLOAT_EQ(w->amplitude, 0.5f);
    EXPECT_FLOAT_EQ(r->position.x, swayAt(0, 0.5f));
    End(80); // age 80 = life / 5
    EXPECT_FLOAT_EQ(w->amplitude, 50.0f);
    const float x80 = r->position.x;
    EXPECT_FLOAT_EQ(x80, swayAt(80, 50.0f));
    // Although 81 updates have run, the height has changed by 80 x 2, because the update at age 0
    // leaves the sprite at its start.
    EXPECT_FLOAT_EQ(r->position.y, at.y - 160.0f); // rising at 2 a frame
    EXPECT_EQ(r->position.z, at.z);
    EXPECT_EQ(r->colour.w, 1.0f);
    // Age 200 is one period of 120 after age 80, so the sine repeats. The equal position also
    // shows that the amplitude stopped growing at 50.
    End(120); // one whole cycle later the sway is back where it was
    EXPECT_NEAR(r->position.x, x80, 1e-3f);
    // The pool is emptied so that the count at the end of the test speaks of the second sprite
    // alone.
    EfxManProbe(*efx).Swaying().FreeAll();

    w = efx->SpawnSwaying(
        {.position = &at, .frames = EngraSeq, .period = 30.0f, .speed = 3.0f, .life = 100});
    r = w->sprite;
    End(51); // age 50: the fade starts
    EXPECT_EQ(r->colour.w, 1.0f);
    // Age 75 is half-way through the fade from 50 to 100. The check at age 99 follows the same
    // line: (100 - 99) / 50 = 0.02.
    End(25);
    EXPECT_FLOAT_EQ(r->colour.w, 0.5f);
    EXPECT_EQ(r->cell, first); // its first frame all its life
    End(24);                   // age 99, its last frame drawn: the sprite is released on the next
    EXPECT_NEAR(r->colour.w, 0.02f, 1e-5f);
    EXPECT_EQ(r->cell, first);
    End(2);
    EXPECT_EQ(EfxManProbe(*efx).Swaying().Count(), 0);
}

TEST_F(EfxSpriteKindsTest, AnInterpolatedSpriteRunsFromStartToEndAndCancelsByItsAnimation) {
    const SVec4 at(0, 0, 0, 1), c0(1, 0, 0, 1), c1(0, 0, 1, 0);
    const SVec2 v0(2.0f, 0.0f), v1(0.0f, 4.0f), s0(1.0f, 1.0f), s1(3.0f, 5.0f);
    EfxLerpSpriteSpawn glow{.priority = kPrioFarFront,
                            .position = &at,
                            .frames = AnimGlow,
                            .startColour = &c0,
                            .endColour = &c1,
                            .startVelocity = &v0,
                            .endVelocity = &v1,
                            .endSpin = 0.1f,
                            .life = 4,
                            .startScale = &s0,
                            .endScale = &s1};
    EfxLerpSprite* l = efx->SpawnLerpSprite(glow);
    ASSERT_NE(l, nullptr);
    PrimEntryA* r = l->sprite;
    End(2); // t = 1/4 then 2/4
    // The velocity is interpolated first and then added, and the first update already has t = 1/4.
    // In x the steps are 1.5 and 1.0, in y 1.0 and 2.0.
    EXPECT_FLOAT_EQ(r->position.x, 1.5f + 1.0f);
    EXPECT_FLOAT_EQ(r->position.y, 1.0f + 2.0f);
    EXPECT_FLOAT_EQ(r->colour.x, 0.5f);
    EXPECT_FLOAT_EQ(r->scale.y, 3.0f);
    // The spin starts from 0 as no start was given, and it adds up like the velocity: a quarter of
    // 0.1, then a half.
    EXPECT_FLOAT_EQ(r->rotation, 0.025f + 0.05f);
    End(); // the third update of a life of 4
    EXPECT_EQ(EfxManProbe(*efx).LerpSprites().Count(), 1);
    End();
    EXPECT_EQ(EfxManProbe(*efx).LerpSprites().Count(), 0);

    glow.endSpin = 0.0f;
    // A life of 50 outlasts the five updates below, so only the cancel can take a sprite away.
    glow.life = 50;
    efx->SpawnLerpSprite(glow);
    EfxLerpSpriteSpawn piece = glow;
    piece.frames = PieceSeq;
    efx->SpawnLerpSprite(piece);
    End(5);
    efx->CancelLerpSpritesByAnim(PieceSeq);
    ASSERT_EQ(EfxManProbe(*efx).LerpSprites().Count(), 1);
    // The survivor is known by the address of its sequence, which is how the two otherwise equal
    // requests differ.
    EXPECT_EQ(EfxManProbe(*efx).LerpSprites().Head()->frames.GetEntry(),
              static_cast<const SGpFrameEntry*>(AnimGlow));
    EfxManProbe(*efx).LerpSprites().FreeAll();
}

TEST_F(EfxSpriteKindsTest, AGrowingSpriteGrowsFromItsFirstPassAndFadesByKind) {
    const SVec4 at(0, 0, 0, 1), drift(1, 0, 0, 0);
    EfxGrowingSprite* keep = efx->SpawnGrowingSprite(
        {.position = &at, .drift = &drift, .kind = 0, .scale = 0.5f, .life = 70});
    EfxGrowingSprite* fade = efx->SpawnGrowingSprite(
        {.position = &at, .drift = &drift, .kind = 2, .scale = 0.5f, .life = 70});
    ASSERT_TRUE(keep && fade && keep->sprite && fade->sprite);
    // An unknown kind still gets a record, only without a sprite. That record ages like the
    // others, which is why the pool holds 3 below.
    EXPECT_EQ(efx->SpawnGrowingSprite(
                     {.position = &at, .drift = &drift, .kind = 4, .scale = 0.5f, .life = 70})
                  ->sprite,
              nullptr);
    End(10);
    // The first pass already adds 0.02, so ten passes give 0.5 + 0.2 = 0.7.
    EXPECT_NEAR(keep->sprite->sprite->scale.x, 0.5f + 0.02f * 10.0f, 1e-5f);
    EXPECT_NEAR(keep->sprite->sprite->scale.y, 0.5f + 0.02f * 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(keep->sprite->sprite->position.x, 10.0f);
    End(60);
    // After 70 passes kind 0 still has its opacity of 0.6, while kind 2 has faded to nothing just
    // before both are removed.
    EXPECT_FLOAT_EQ(keep->sprite->sprite->colour.w, 0.6f);
    EXPECT_NEAR(fade->sprite->sprite->colour.w, 0.0f, 1e-6f);
    EXPECT_EQ(EfxManProbe(*efx).GrowingSprites().Count(), 3);
    End(); // pass 71 = life + 1
    EXPECT_EQ(EfxManProbe(*efx).GrowingSprites().Count(), 0);
}

TEST_F(EfxSpriteKindsTest, AChargeGlowsMotesStopFifteenFramesBeforeItEnds) {
    SVec4 owner(10.0f, 10.0f, 0.0f, 1.0f);
    EfxChargeGlow* g =
        efx->SpawnChargeGlow({.position = &owner, .colourKind = 1, .radius = 64.0f, .life = 40});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(EfxManProbe(*efx).Discs().Count(), 2);
    // Motes come on even ages up to 40 - 15 = 25, so the last one is drawn at age 24. The owner
    // moves before each pass to show that the discs use its current position.
    for (int32_t age = 0; age < 40; ++age) {
        owner.x += 1.0f;
        // A mote is four draws: direction, distance, depth and size.
        EXPECT_EQ(DrawsOf(), age % 2 == 0 && age <= 25 ? 4 : 0) << age;
        EXPECT_EQ(g->placement.GetTranslation()[0], owner.x); // the discs follow
    }
    EXPECT_EQ(EfxManProbe(*efx).ChargeGlows().Count(), 1);
    End();
    EXPECT_EQ(EfxManProbe(*efx).ChargeGlows().Count(), 0);
    // The discs outlive their glow by one pass, so they are counted only after another update.
    End();
    EXPECT_EQ(EfxManProbe(*efx).Discs().Count(), 0);
    // A glow of life 15 has a mote at age 0 only; a shorter one none. An unknown colour
    // has no discs.
    EXPECT_NE(
        efx->SpawnChargeGlow({.position = &owner, .colourKind = 3, .radius = 64.0f, .life = 15}),
        nullptr);
    EXPECT_EQ(EfxManProbe(*efx).Discs().Count(), 0);
    EXPECT_EQ(DrawsOf(), 4);
    // With the pass before, these run ages 0 to 15, so this glow is over before the next one is
    // spawned and cannot add draws to its count.
    EXPECT_EQ(DrawsOf(15), 0);
    efx->SpawnChargeGlow({.position = &owner, .colourKind = 0, .radius = 64.0f, .life = 14});
    EXPECT_EQ(DrawsOf(15), 0);
}

TEST_F(EfxSpriteKindsTest, PuffPresetFiveAddsTwoFarGroupsWithinItsStretchOfTheMap) {
    Links<StageLinks>().mapTime = [] { return g_mapTime; };
    const SVec4 at(0, 0, 100, 1);
    struct Case {
        float time;
        int32_t puffs;
    };
    // The times stand on either side of both limits: 3680 and 3983 are outside the stretch, 3681
    // and 3982.5 inside.
    for (const Case c :
         {Case{3680.0f, 4}, Case{3681.0f, 12}, Case{3982.5f, 12}, Case{3983.0f, 4}}) {
        SCOPED_TRACE(c.time);
        g_mapTime = c.time;
        // The state is taken before the spawn because the preset makes all its draws at once: 16
        // for four near puffs, and 16 + 8 x 5 = 56 for twelve.
        const uint32_t start = RandState();
        efx->PuffPreset5(&at, 0.1f);
        EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), c.puffs);
        // Four draws a near puff, five a far one.
        EXPECT_EQ(efxtest::DrawsBetween(start, RandState()), 16 + (c.puffs - 4) * 5);
        EfxManProbe(*efx).Sprites().ForEach(
            [](EfxSprite* s) { EXPECT_TRUE(s->flags & kEfxFreeze); });
        EfxManProbe(*efx).Sprites().FreeAll();
    }
    // With a size of 0 the puffs sit at the point, at scale 0; preset 3 ignores the size.
    for (auto preset : {&EfxMan::PuffPreset1, &EfxMan::PuffPreset2, &EfxMan::PuffPreset4,
                        &EfxMan::PuffPreset6, &EfxMan::PuffPreset7}) {
        (efx.get()->*preset)(&at, 0.0f);
        EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
            EXPECT_EQ(s->sprite->position.x, at.x);
            EXPECT_EQ(s->sprite->position.y, at.y);
            EXPECT_EQ(s->sprite->position.z, at.z);
            EXPECT_EQ(s->sprite->scale.x, 0.0f);
        });
        EfxManProbe(*efx).Sprites().FreeAll();
    }
    efx->PuffPreset3(&at, 0.0f);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Head()->sprite->scale.x, 1.0f);
}

} // namespace

// The small enemies' explosions: what each composition spawns, the order and number of
// its random draws (counted on the generator's own state), and a nearly full spark pool.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Toolkit/Easing.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <set>

using efxtest::EfxFixture;

namespace {

// A replica of the draws of the spark groups: the number of sparks and of draws.
struct SparkModel {
    int32_t sparks = 0, draws = 0;
};
SparkModel ModelSparks(int32_t target) {
    SparkModel m;
    while (m.sparks < target) {
        const int32_t group = RandUnit() > 0.5f ? 2 : 1;
        RandUnit();
        for (int32_t k = 0; k < 3 * group; ++k)
            RandUnit();
        m.draws += 2 + 3 * group;
        m.sparks += group;
    }
    return m;
}

enum Preset { kSmall, kMedium, kLarge };

// Draws before the sparks, the spark target and the draws after them.
struct Shape {
    int32_t before, target, after;
    int32_t flashes, rings, smoke;
};
constexpr Shape kShapes[3] = {
    {2, 20, 8 * 6, 1, 0, 8},
    {1 + 3 * 4 + 2, 20, 32 * 6, 4, 1, 32},
    {1 + 6 * 2 + 2, 40, 0, 7, 1, 0},
};

class EfxPresetTest : public EfxFixture {
protected:
    void Explode(Preset p, const SVec4* at) {
        if (p == kSmall) efx->ExplodeSmall(at);
        if (p == kMedium) efx->ExplodeMedium(at);
        if (p == kLarge) efx->ExplodeLarge(at);
    }
};

TEST_F(EfxPresetTest, EachPresetDrawsItsNumbersInOrderAndSpawnsItsComposition) {
    const SVec4 at(30, -40, 12, 1);
    std::set<int32_t> counts[3];
    for (uint32_t seed = 1; seed <= 12; ++seed)
        for (Preset p : {kSmall, kMedium, kLarge}) {
            SCOPED_TRACE("preset " + std::to_string(p) + " seed " + std::to_string(seed));
            const Shape& sh = kShapes[p];
            Srand(seed);
            const uint32_t start = RandState();
            for (int32_t i = 0; i < sh.before; ++i)
                RandUnit();
            const SparkModel m = ModelSparks(sh.target);
            Srand(seed);
            Explode(p, &at);
            EXPECT_EQ(efxtest::DrawsBetween(start, RandState()), sh.before + m.draws + sh.after);
            EXPECT_EQ(EfxManProbe(*efx).Sparks().Count(), m.sparks);
            EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), sh.flashes + sh.smoke);
            EXPECT_EQ(EfxManProbe(*efx).Rings().Count(), sh.rings);
            counts[p].insert(m.sparks);
            efx->KillAll();
        }
    // The spark groups overshoot the target by one now and then.
    EXPECT_EQ(counts[kSmall], (std::set<int32_t>{20, 21}));
    EXPECT_EQ(counts[kLarge], (std::set<int32_t>{40, 41}));
}

TEST_F(EfxPresetTest, SmallPresetKnownAnswers) {
    const SVec4 at(30, -40, 12, 1);
    Srand(5);
    const float s = 1.5f + 0.2f * RandUnit();
    const float r = RandSigned();
    const float group = RandUnit();
    const float angle = RandUnit();
    const int32_t life = int32_t(RandUnit() * 20.0f + 60.0f);
    const float speed = RandUnit() * 2.0f + 0.5f;
    const float scale = RandUnit() * 8.0f + 2.0f;
    Srand(5);
    efx->ExplodeSmall(&at);
    // The flash at priority 23, one pass of the flash sequence.
    const EfxSprite* flash = EfxManProbe(*efx).Sprites().Head();
    EXPECT_EQ(flash->sprite->scale.x, s);
    EXPECT_EQ(flash->sprite->rotation, r);
    EXPECT_EQ(flash->sprite->position, at);
    EXPECT_EQ(flash->sprite->GetList(), game->GetSpriteBatch(23)->GetRequests());
    // The first spark, of kind 1 at priority 22, yellow to red.
    const EfxSpark* spark = EfxManProbe(*efx).Sparks().Head();
    EXPECT_EQ(spark->kind, 1);
    EXPECT_EQ(spark->angle, angle);
    EXPECT_EQ(spark->life, life);
    EXPECT_EQ(spark->speed, speed);
    EXPECT_EQ(spark->scale, scale);
    EXPECT_EQ(spark->startColour, SVec4(1, 1, 0, 0.9f));
    EXPECT_EQ(spark->sprite->GetList(), game->GetSpriteBatch(22)->GetRequests());
    if (group > 0.5f) {
        const EfxSpark* second = static_cast<const EfxSpark*>(spark->GetNext());
        EXPECT_EQ(second->angle, angle); // a group shares its angle
    }
    // The smoke at priority 4: dark grey to light grey, then a 30-frame fade.
    const EfxSprite* smoke =
        static_cast<const EfxSprite*>(EfxManProbe(*efx).Sprites().Head()->GetNext());
    EXPECT_EQ(smoke->startColour, SVec4(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(smoke->endColour, SVec4(0.75f, 0.75f, 0.75f, 1));
    EXPECT_EQ(smoke->fadeFrames, 30);
    EXPECT_GE(smoke->colourFrames, 30);
    EXPECT_LT(smoke->colourFrames, 76);
    EXPECT_EQ(smoke->damping, 0.9f);
    EXPECT_EQ(smoke->sprite->GetList(), game->GetSpriteBatch(4)->GetRequests());
}

TEST_F(EfxPresetTest, LargePresetsOuterFlashesSitAtDepthZeroOnACircle) {
    const SVec4 at(0, 0, 300, 1);
    efx->ExplodeLarge(&at);
    int32_t outer = 0;
    EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
        const SVec4& p = s->sprite->position;
        if (p.z == 0.0f) {
            EXPECT_NEAR(p.x * p.x + p.y * p.y, 100.0f, 1e-3f);
            EXPECT_EQ(s->damping, 0.95f);
            ++outer;
        } else {
            EXPECT_EQ(p, at); // the central flash keeps p
        }
    });
    EXPECT_EQ(outer, 6);
    EfxRing* ring = EfxManProbe(*efx).Rings().Head();
    EXPECT_EQ(ring->world.GetMatrix()->m[3][2], 300.0f);
    EXPECT_EQ(ring->cell, 1u);
    EXPECT_EQ(ring->easing, uint32_t(kRingEaseIn));
    EXPECT_EQ(ring->endRadius, 120.0f);
    EXPECT_EQ(ring->life, 35);
}

TEST_F(EfxPresetTest, NearlyFullSparkPoolStillGetsSmokeAndRing) {
    const SVec4 at(0, 0, 0, 1);
    const SVec2 size(1, 1);
    const SVec4 c(1, 1, 1, 1);
    while (EfxManProbe(*efx).Sparks().Count() < 505)
        ASSERT_NE(efx->SpawnSpark({.priority = kPrioNearGlow1,
                                   .kind = 1,
                                   .position = &at,
                                   .frames = AnimSpark,
                                   .size = &size,
                                   .startColour = &c,
                                   .endColour = &c,
                                   .speed = 1,
                                   .life = 600}),
                  nullptr);
    Srand(3);
    const uint32_t start = RandState();
    for (int32_t i = 0; i < kShapes[kMedium].before; ++i)
        RandUnit();
    const SparkModel m = ModelSparks(20);
    Srand(3);
    efx->ExplodeMedium(&at);
    EXPECT_EQ(EfxManProbe(*efx).Sparks().Count(), 512);
    EXPECT_EQ(EfxManProbe(*efx).Rings().Count(), 1);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 4 + 32);
    // The refused sparks drew their numbers all the same.
    EXPECT_EQ(efxtest::DrawsBetween(start, RandState()),
              kShapes[kMedium].before + m.draws + kShapes[kMedium].after);
}

} // namespace

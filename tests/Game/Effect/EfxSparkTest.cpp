// Sparks and line particles: the phases of the three spark kinds, their ends, the guarded
// divisors of short lives, and the line strips.
#include "Game/Core/DrawPriority.h"
#include "Game/Toolkit/Easing.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <cmath>

using efxtest::EfxFixture;
using efxtest::kOrigin;

namespace {

// The spark tests share one size and one pair of colours. They are members because the spawn
// request takes them by address, and the address stays good for the whole test.
class EfxSparkTest : public EfxFixture {
protected:
    // Angles are in turns: the default 0 flies along +x, 0.125 along the diagonal and -0.25 up the
    // screen. The defaults let a test name only the kind and the life.
    EfxSpark* Spark(int32_t kind, int32_t life, float angle = 0.0f, float speed = 3.0f,
                    const SVec4* at = &kOrigin) {
        return efx->SpawnSpark({.priority = kPrioNearGlow1,
                                .kind = kind,
                                .position = at,
                                .frames = AnimSpark,
                                .size = &size,
                                .startColour = &start,
                                .endColour = &end,
                                .angle = angle,
                                .speed = speed,
                                .life = life,
                                .scale = 8.0f});
    }
    SVec2 size{1.0f, 1.0f};
    // The two colours differ only in green and opacity, so those two channels show which part of
    // the colour a kind interpolates.
    SVec4 start{1, 1, 0, 0.9f}, end{1, 0, 0, 0.5f};
};

TEST_F(EfxSparkTest, KindsZeroAndOneFlyFullSpeedThenDecayAndEndAtTwiceTheirHalfLife) {
    for (int32_t life : {60, 61}) {
        for (int32_t kind : {0, 1}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " life " + std::to_string(life));
            EfxSpark* s = Spark(kind, life);
            ASSERT_NE(s, nullptr);
            // Lives of 60 and 61 both halve to 30, so the odd life loses its last frame and both
            // sparks end at age 60.
            EXPECT_EQ(s->phaseLength, 30);
            // Scale x on screen: size / cell width x scale.
            EXPECT_FLOAT_EQ(s->sprite->scale.x, 1.0f / 128.0f * 8.0f);
            EXPECT_EQ(s->sprite->billboard, 0);
            float x = 0.0f;
            for (int32_t age = 0; age < 60; ++age) {
                End();
                // The expected path is rebuilt step by step. Up to age 30 t stays 0; at age 45 t
                // is 0.5, so the speed is 3 - 2.8 x 0.5 = 1.6 and the size has halved.
                const float t = age <= 30 ? 0.0f : float(age - 30) / 30.0f;
                const float v = age <= 30 ? 3.0f : 3.0f + (0.2f - 3.0f) * t;
                x += v;
                ASSERT_NEAR(s->position.x, x, 1e-3f) << age;
                ASSERT_NEAR(s->sprite->scale.x, (1.0f / 128.0f) * (8.0f - 8.0f * t), 1e-5f);
                // The colour runs over the requested life, not over twice the half life. With a
                // life of 61 the last checked age gives 59 / 61, so the end colour is not quite
                // reached.
                const float u = float(age) / float(life);
                if (kind == 1) { // the whole colour over the life
                    ASSERT_NEAR(s->colour.y, 1.0f - u, 1e-5f) << age;
                    ASSERT_NEAR(s->colour.w, 0.9f + (0.5f - 0.9f) * u, 1e-5f) << age;
                } else { // opacity only, in the decay
                    ASSERT_EQ(s->colour.y, 1.0f);
                    ASSERT_NEAR(s->colour.w, 0.9f * (1.0f - t), 1e-5f) << age;
                }
            }
            End(); // the update at age 60 ends it
            EXPECT_EQ(EfxManProbe(*efx).Sparks().Count(), 0);
        }
    }
}

TEST_F(EfxSparkTest, KindTwoStretchesAndEndsOnItsTimeOrAtTheTopOfTheField) {
    EfxSpark* s = Spark(2, 150, 0.0f, 5.0f);
    // For this kind the first phase is a thirtieth of the life: 150 / 30 = 5.
    EXPECT_EQ(s->phaseLength, 5);
    End(6); // ages 0..5: the first phase, speeding up to a fifth of its speed
    EXPECT_EQ(s->phase, 1);
    End(100);
    // The update at age 105: t = (105 - 5) / 150; tall and thin.
    const float t = 100.0f / 150.0f;
    // The stretch runs at twice the pace of the fade, so its argument is already 1.33 here while t
    // is 0.67.
    EXPECT_NEAR(s->sprite->scale.x, EaseOutSine(8.0f, 0.01f, 2.0f * t) / 128.0f, 1e-5f);
    EXPECT_NEAR(s->sprite->scale.y, EaseOutSine(8.0f, 48.0f, 2.0f * t) / 128.0f, 1e-5f);
    // Opacity heads for a fixed 0.2, not for the 0.5 of the requested end colour: 0.9 - 0.7 x 2 /
    // 3 is about 0.43.
    EXPECT_NEAR(s->colour.w, 0.9f + (0.2f - 0.9f) * t, 1e-5f);
    // The 6 + 100 updates above are already counted. The limit in the loop keeps a spark that
    // never ends from hanging the test.
    int32_t updates = 106;
    while (EfxManProbe(*efx).Sparks().Count() > 0 && updates < 400) {
        End();
        ++updates;
    }
    EXPECT_EQ(updates, 5 + 150 + 1); // the update at age life / 30 + life ends it

    // Flying up the screen it ends when y reaches -400.
    const SVec4 low(0, -380, 0, 1);
    // The spark starts 20 units short of the edge. Its time alone would take 156 updates, so an
    // end in under 20 can only come from the position.
    EfxSpark* up = Spark(2, 150, -0.25f, 50.0f, &low);
    int32_t n = 0;
    while (EfxManProbe(*efx).Sparks().Count() > 0 && n < 200) {
        End();
        ++n;
    }
    EXPECT_LT(n, 20);
    (void)up;
}

TEST_F(EfxSparkTest, ShortLivesUseDivisorsOfAtLeastOne) {
    // Kind 2 under 30 frames and kinds 0 and 1 under 2 have a first phase of length 0.
    for (int32_t kind : {0, 1, 2})
        for (int32_t life : {0, 1, 29}) {
            EfxSpark* s = Spark(kind, life);
            ASSERT_NE(s, nullptr);
            // Forty updates are enough for the longest case, kind 2 with a life of 29, which ends
            // on its 30th.
            for (int32_t i = 0; i < 40 && EfxManProbe(*efx).Sparks().Count() > 0; ++i) {
                End();
                // The spark is read only while the pool still counts it; once it has ended, s no
                // longer refers to a live record.
                if (EfxManProbe(*efx).Sparks().Count() == 0) break;
                for (float f : {s->position.x, s->position.y, s->sprite->scale.x,
                                s->sprite->scale.y, s->colour.x, s->colour.w})
                    ASSERT_TRUE(std::isfinite(f)) << kind << " life " << life;
            }
            EXPECT_EQ(EfxManProbe(*efx).Sparks().Count(), 0) << kind << " life " << life;
        }
}

TEST_F(EfxSparkTest, SparksOfOneGroupSeparateAlongOneLine) {
    EfxSpark* a = Spark(1, 60, 0.125f, 2.0f);
    EfxSpark* b = Spark(1, 60, 0.125f, 3.0f);
    SVec4 anchor(10, 10, 0, 1);
    EfxSpark* c = efx->SpawnSparkAnchored({.priority = kPrioNearGlow1,
                                           .kind = 1,
                                           .position = &anchor,
                                           .frames = AnimSpark,
                                           .size = &size,
                                           .startColour = &start,
                                           .endColour = &end,
                                           .speed = 2.0f,
                                           .life = 60,
                                           .scale = 8.0f,
                                           .ownerId = 5});
    EXPECT_EQ(c->ownerId, 5);
    End(10);
    // An eighth of a turn makes x and y equal, and since both sparks share the angle, their
    // distances stand in the ratio of their speeds, 3 / 2.
    EXPECT_NEAR(a->position.x / a->position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b->position.x / b->position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b->position.x / a->position.x, 1.5f, 1e-4f);
    anchor.y = 50.0f;
    End();
    // Eleven updates at speed 2, all within the first phase of 30, make 22. The anchor is read
    // again on each update, so its new y shows at once and it must outlive the spark.
    EXPECT_FLOAT_EQ(c->position.x, 10.0f + 22.0f);
    EXPECT_FLOAT_EQ(c->position.y, 50.0f);
    EXPECT_EQ(c->sprite->position, c->position);
}

TEST_F(EfxSparkTest, LineParticleOfLifeSixtyIsDrawnSixtyTimes) {
    const SVec4 colour(0.5f, 1, 0.25f, 1), at(10, 20, 3, 1);
    ASSERT_NE(efx->SpawnPixel(
                  {.position = &at, .colour = &colour, .angle = 0.25f, .speed = 2.0f, .life = 60}),
              nullptr);
    SGpObj_PrimLine& lines = EfxManProbe(*efx).PixelLines();
    for (int32_t frame = 1; frame <= 60; ++frame) {
        End();
        ASSERT_EQ(lines.GetDrawCount(), 1) << frame;
        const SGpVertexD* v0 = lines.GetVertex(0);
        const SGpVertexD* v1 = lines.GetVertex(1);
        ASSERT_NE(v1, nullptr);
        // One step further each frame, the first one step from the spawn point.
        ASSERT_NEAR(v0->y, 20.0f + 2.0f * float(frame), 1e-3f) << frame;
        ASSERT_NEAR(v0->x, 10.0f, 1e-3f);
        ASSERT_EQ(v0->z, 3.0f);
        // The line is one unit long whatever the speed: the speed of 2 only moves it.
        ASSERT_FLOAT_EQ(v1->y, v0->y + 1.0f);
        ASSERT_EQ(v0->colour, ColorToD3D(&colour));
    }
    // The 61st update draws nothing and also returns the record to its pool.
    End();
    EXPECT_EQ(lines.GetDrawCount(), 0);
    EXPECT_EQ(EfxManProbe(*efx).Pixels().Count(), 0);
}

} // namespace

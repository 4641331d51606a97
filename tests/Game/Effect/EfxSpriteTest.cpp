// Sprite particles and streaks: the life of the colour and fade phases, motion with
// damping, drift and anchors, the random phase, and the streak quads.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/FramePhase.h"
#include "Game/Core/RandUnit.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Vrek/Graphic/SGpFrameSeqProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cmath>

using efxtest::EfxFixture;
using efxtest::kOrigin;

namespace {

// A three-frame sequence of one frame each, over the smoke cells.
SGpFrameEntry kThree[4];

// The sprites mostly play a short sequence of known length, so the update that ends a record can
// be worked out by hand and compared with the count from UpdatesToEnd.
class EfxSpriteTest : public EfxFixture {
protected:
    void SetUp() override {
        EfxFixture::SetUp();
        for (int32_t i = 0; i < 3; ++i)
            kThree[i] = {reinterpret_cast<uintptr_t>(&PieceCells[i]), 1.0f};
        // An entry without a cell closes the sequence, so its length is three frames.
        kThree[3] = {0, 0.0f};
    }
    // Updates until the record has gone; the number of the update that ended it.
    int32_t UpdatesToEnd(LivePool<EfxSprite>& pool, int32_t limit = 500) {
        // Counting starts at 1, so a record that goes in the very next update gives 1. The pool
        // must hold nothing else, since the wait is for an empty pool; past the limit the result
        // is -1, which no case expects.
        for (int32_t n = 1; n <= limit; ++n) {
            End();
            if (pool.Count() == 0) return n;
        }
        return -1;
    }
};

TEST_F(EfxSpriteTest, ColourAndFadePhasesEndOnTheirUpdate) {
    const SVec4 red(1, 0, 0, 0.8f), blue(0, 0, 1, 0.4f);
    struct Case {
        const char* what;
        const SVec4 *start, *end;
        int32_t colourFrames, fadeFrames;
        // Counted from the spawn. The updates a case has already run are taken off before it is
        // compared with UpdatesToEnd.
        int32_t endsOn;
        SVec4 afterColourPhase; // the request's colour when the colour phase is over
        // The opacity the fade starts from: that of the end colour once the colour phase has run,
        // that of the start colour if no end was given, and 1 without colours.
        float fadeFrom;
    };
    const Case cases[] = {
        {"colour 10, fade 5", &red, &blue, 10, 5, 15, blue, 0.4f},
        {"one pointer as both colours", &red, &red, 10, 5, 15, red, 0.8f},
        {"no colours: white, fading from 1", nullptr, nullptr, 4, 4, 8, SVec4(1, 1, 1, 1), 1.0f},
        {"no end colour: fades from the start", &red, nullptr, 0, 5, 5, red, 0.8f},
        {"neither phase: one pass of the sequence", nullptr, nullptr, 0, 0, 3, SVec4(1, 1, 1, 1),
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EfxSprite* s = efx->SpawnSprite({.priority = kPrioFarFront,
                                         .position = &kOrigin,
                                         .frames = kThree,
                                         .startColour = c.start,
                                         .endColour = c.end,
                                         .colourFrames = c.colourFrames,
                                         .fadeFrames = c.fadeFrames});
        ASSERT_NE(s, nullptr);
        PrimEntryA* r = s->sprite;
        // No update has run yet, so the spawn itself must set the colour and the first cell.
        EXPECT_EQ(r->colour, c.start ? *c.start : SVec4(1, 1, 1, 1));
        EXPECT_EQ(r->cell, &PieceCells[0]);
        EXPECT_EQ(r->billboard, 1);
        // Cases without a colour phase pass 0 here and run no update; the subtractions below rely
        // on that.
        End(c.colourFrames);
        EXPECT_EQ(r->colour, c.afterColourPhase);
        // The first case shows 0.4 x (1 - 1 / 5) = 0.32 after one fade update and then has 15 - 10
        // - 1 = 4 left. Without a fade the extra update and the division by fadeFrames must be
        // left out.
        if (c.fadeFrames >= 2) {
            End();
            EXPECT_FLOAT_EQ(r->colour.w, c.fadeFrom * (1.0f - 1.0f / float(c.fadeFrames)));
            EXPECT_EQ(UpdatesToEnd(EfxManProbe(*efx).Sprites()), c.endsOn - c.colourFrames - 1);
        } else {
            EXPECT_EQ(UpdatesToEnd(EfxManProbe(*efx).Sprites()), c.endsOn - c.colourFrames);
        }
    }
    // Half-way through a colour phase the colour is half-way too.
    EfxSprite* s = efx->SpawnSprite({.priority = kPrioFarFront,
                                     .position = &kOrigin,
                                     .frames = kThree,
                                     .startColour = &red,
                                     .endColour = &blue,
                                     .colourFrames = 10,
                                     .fadeFrames = 5});
    // Five of ten updates put each channel at the mean of the two colours, opacity included: (0.8
    // + 0.4) / 2 = 0.6.
    End(5);
    EXPECT_EQ(s->sprite->colour, SVec4(0.5f, 0, 0.5f, 0.6f));
}

TEST_F(EfxSpriteTest, VelocityIsDampedBeforeItMovesAndDriftAddsOnTop) {
    const SVec4 v(2, 0, 0, 0), drift(0, 1, 0, 0);
    EfxSprite* s = efx->SpawnSprite({.priority = kPrioFarFront,
                                     .position = &kOrigin,
                                     .frames = AnimFlash,
                                     .colourFrames = 50,
                                     .drift = &drift,
                                     .velocity = &v,
                                     .damping = 0.5f,
                                     .spin = 0.25f});
    // The velocity of 2 is halved before the first move, so the steps are 1, 0.5, 0.25 and 0.125.
    // Moving first would give 2 after the first update instead of 1.
    const float x[] = {1.0f, 1.5f, 1.75f, 1.875f};
    for (int32_t i = 0; i < 4; ++i) {
        End();
        EXPECT_FLOAT_EQ(s->sprite->position.x, x[i]) << i;
        // The drift is not damped: it adds a full unit on every update.
        EXPECT_FLOAT_EQ(s->sprite->position.y, float(i + 1));
        // The rotation is a plain running sum and is not wrapped: the fourth update gives 1.0, not
        // 0.
        EXPECT_FLOAT_EQ(s->sprite->rotation, 0.25f * float(i + 1)); // spin
    }
}

TEST_F(EfxSpriteTest, AnchoredSpritesFollowTheirAnchorBesidesTheirOwnMotion) {
    // The anchor is not const because the test moves it after the spawn. The sprites follow it
    // through the pointer, so it has to outlive them.
    SVec4 anchor(100, 50, 0, 1);
    const SVec4 v(1, 0, 0, 0), offset(0, -8, 0, 0);
    EfxSprite* a = efx->SpawnSpriteAnchored({.priority = kPrioFarFront,
                                             .position = &anchor,
                                             .frames = AnimFlash,
                                             .colourFrames = 50,
                                             .velocity = &v});
    EfxSprite* b = efx->SpawnSpriteAnchoredOffset({.priority = kPrioFarFront,
                                                   .position = &anchor,
                                                   .offset = &offset,
                                                   .frames = AnimFlash,
                                                   .colourFrames = 50});
    // Both start at the anchor itself; the offset shows from the first update.
    EXPECT_EQ(a->sprite->position, anchor);
    EXPECT_EQ(b->sprite->position, anchor);
    End();
    EXPECT_EQ(a->sprite->position.x, 101.0f);
    EXPECT_EQ(b->sprite->position.y, 42.0f);
    anchor.x += 10.0f;
    End();
    // The sprite's own travel is kept apart from the anchor: 100 + 10 from the anchor and 2 from
    // two updates at speed 1.
    EXPECT_EQ(a->sprite->position.x, 112.0f);
    EXPECT_EQ(b->sprite->position.x, 110.0f);
    EXPECT_EQ(b->sprite->position.y, 42.0f);
}

TEST_F(EfxSpriteTest, RandomPhaseStartsOnAWholeFrameAndIsDrawnFlat) {
    SGpFrameEntry sixteen[17];
    for (int32_t i = 0; i < 16; ++i)
        sixteen[i] = {reinterpret_cast<uintptr_t>(&ExplosionCellsE02[i]), 1.0f};
    // Sixteen entries of one frame each make the time in the sequence equal to the index of the
    // cell.
    sixteen[16] = {0, 0.0f};
    for (uint32_t seed : {1u, 7u, 12345u}) {
        // The same seed is set twice. The first run shows what the next draw will be and the
        // second gives that draw to the spawn, so the phase must be the spawn's first draw.
        Srand(seed);
        const float u = RandUnit();
        Srand(seed);
        EfxSprite* s = efx->SpawnSpriteRandomPhase(
            {.priority = kPrioFarFront, .position = &kOrigin, .frames = sixteen});
        // The draw is scaled to the length and cut down to a whole frame: a draw of 0.4 gives 6.4
        // and so frame 6.
        const int32_t frame = int32_t(std::trunc(u * 16.0f));
        EXPECT_EQ(SGpFrameSeqProbe(s->frames).GetTime(), float(frame)) << seed;
        EXPECT_EQ(s->sprite->cell, &ExplosionCellsE02[frame]) << seed;
        EXPECT_EQ(s->sprite->billboard, 0);
        EXPECT_EQ(s->frames.GetLoops(), 0);
    }
    // A draw of exactly 1.0 seeks to the length: the last real cell, still in the first
    // pass, so a sprite without phases shows it before it ends.
    SGpFrameSeq seq;
    seq.Init(sixteen);
    // Seeking to the full length must neither wrap to the first cell nor count a loop. The step
    // after it does count one.
    SeekPhase(seq, 16.0f);
    EXPECT_EQ(seq.GetFrame(), sixteen[15].frame);
    EXPECT_EQ(seq.GetLoops(), 0);
    seq.Advance(1.0f);
    EXPECT_EQ(seq.GetLoops(), 1);
}

TEST_F(EfxSpriteTest, EmittedSpritesTakeThePresetByValueAndTheScreenRotation) {
    const SVec4 p(5, 6, 0, 1);
    EfxSprite* s = efx->SpawnEmitted({.priority = kPrioFarFront,
                                      .position = &p,
                                      .preset = &PresetBurstSmoke,
                                      .rotation = 0.1f,
                                      .scaleX = 2,
                                      .scaleY = 2,
                                      .ownerId = 3});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags & kEfxColourChange, kEfxColourChange);
    EXPECT_FLOAT_EQ(s->fadeOpacity, 0.25f);
    EXPECT_EQ(s->colourFrames, 40);
    EXPECT_EQ(s->sprite->position, p);
    // The rotation asked for is added to a quarter turn whose direction follows the screen; with a
    // sign of 1 the sum is 0.35.
    EXPECT_FLOAT_EQ(s->sprite->rotation, float(game->GetScreenRotationSign()) * 0.25f + 0.1f);
    // Equal colours by value: no colour change.
    EfxSprite* burst =
        efx->SpawnEmitted({.priority = kPrioFarFront, .position = &p, .preset = &PresetBurst});
    EXPECT_EQ(burst->flags & kEfxColourChange, 0u);
}

TEST_F(EfxSpriteTest, StreakOfLifeOneIsDrawnOnceAtFullOpacity) {
    const SVec4 v(0, 0, 0, 0);
    EfxStreak* s = efx->SpawnStreak(
        {.cell = 5, .position = &kOrigin, .velocity = &v, .life = 1, .width = 2.0f});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cell, 1u); // cell mod 4
    End();
    SGpObj_PrimDTQuad& quads = EfxManProbe(*efx).StreakQuads();
    ASSERT_EQ(quads.GetDrawCount(), 1);
    const auto& v4 = SGpObj_PrimIndexedProbe(quads).GetVertices();
    EXPECT_EQ(v4[0].colour, 0xFFFFFFFFu);
    // Still: the quad lies along angle 0, its half-width (0, -8) across it.
    const float corners[4][2] = {{0, -8}, {0, 8}, {0, -8}, {0, 8}};
    // The streak has not moved, so its head and tail coincide and the four corners fall on two
    // points, 8 to either side for a width of 2.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(v4[size_t(i)].x, corners[i][0], 1e-5f) << i;
        EXPECT_NEAR(v4[size_t(i)].y, corners[i][1], 1e-5f) << i;
        // The texture corners come from cell 1, so the wrapped index is used for drawing as well
        // as stored.
        EXPECT_EQ(v4[size_t(i)].u, EfxStreakCells[1].uv[i].x);
        EXPECT_EQ(v4[size_t(i)].v, EfxStreakCells[1].uv[i].y);
    }
    // The second update both frees the record and leaves the quads empty, so no stale quad stays
    // on the screen.
    End();
    EXPECT_EQ(EfxManProbe(*efx).Streaks().Count(), 0);
    EXPECT_EQ(quads.GetDrawCount(), 0);
}

TEST_F(EfxSpriteTest, StreakHeadSlowsToAStopAndTheTailCatchesUp) {
    const SVec4 v(0, -10, 0, 0);
    SVec4 anchor(50, 0, 0, 1);
    EfxStreak* s = efx->SpawnStreak(
        {.cell = 0, .position = &kOrigin, .velocity = &v, .life = 4, .ownerId = 7});
    EfxStreak* a = efx->SpawnStreakAnchored(
        {.cell = 0, .position = &anchor, .velocity = &v, .life = 4, .ownerId = 8, .freeze = true});
    EXPECT_EQ(a->ownerId, 8);
    // The freeze request shows as a flag only; the loop below still expects this streak to advance
    // like the other.
    EXPECT_EQ(a->flags, kEfxFreeze);
    float head = 0.0f, tail = 0.0f;
    for (int32_t age = 0; age < 4; ++age) {
        // The age is mapped to a quarter turn over the life, so the sine climbs from 0 towards 1:
        // age 2 of 4 gives 0.125 turns and a sine of 0.71.
        const float q = float(age) / 4.0f / 4.0f;
        const float sn = SinTurn(q);
        // The head moves first and the tail then closes in on its new place. At age 0 the head
        // steps the full -10 and the tail stays; at age 1 they reach about -16.17 and -6.19.
        head += -10.0f * (1.0f - sn);
        tail += (head - tail) * sn;
        End();
        EXPECT_FLOAT_EQ(s->head.y, head) << age;
        EXPECT_FLOAT_EQ(s->tail.y, tail) << age;
        // The anchor lies at y = 0, so the anchored head must match the free one in y while
        // keeping the anchor's x of 50.
        EXPECT_FLOAT_EQ(a->head.y, head);
        EXPECT_FLOAT_EQ(a->head.x, 50.0f);
        // The quad of the first streak fades with the cosine of its age.
        const uint32_t alpha =
            SGpObj_PrimIndexedProbe(EfxManProbe(*efx).StreakQuads()).GetVertices()[0].colour >> 24;
        // The margin of 0.6 allows for the opacity being stored as a whole number from 0 to 255.
        EXPECT_NEAR(float(alpha), CosTurn(q) * 255.0f, 0.6f) << age;
        // Flying up the screen (angle -0.25): the half-width vector is (-4, 0).
        EXPECT_NEAR(SGpObj_PrimIndexedProbe(EfxManProbe(*efx).StreakQuads()).GetVertices()[0].x,
                    -4.0f, 1e-4f);
    }
}

} // namespace

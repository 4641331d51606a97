// Rings and discs: the eased radius, the band width, the fade rules, the strip sizes and
// the placement by copied and followed matrices.
#include "Game/Toolkit/Easing.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cmath>

using efxtest::EfxFixture;

namespace {

// Checks the generated geometry by reading vertices back through the primitive probe. Strips
// alternate between two circles: odd vertices lie on the outer edge, even ones on a ring's inner
// edge or at a disc's centre.
class EfxRingTest : public EfxFixture {
protected:
    // Radius of vertex i of a shape's strip (x, y about the origin).
    static float Radius(const PrimDrawableDT& shape, size_t i) {
        // The const_cast lets callers hold the shape as const; the vertex is just read.
        const auto& v =
            SGpObj_PrimIndexedProbe(const_cast<PrimDrawableDT&>(shape).GetPrim()).GetVertices()[i];
        return std::sqrt(v.x * v.x + v.y * v.y);
    }
    static uint32_t Alpha(const PrimDrawableDT& shape, size_t i) {
        const auto& v =
            SGpObj_PrimIndexedProbe(const_cast<PrimDrawableDT&>(shape).GetPrim()).GetVertices()[i];
        // The vertex colour is packed into 32 bits with alpha in the top byte, so the result runs
        // from 0 to 255.
        return v.colour >> 24;
    }
    // Spawn requests hold addresses, so the common placement and colour are fixture members that
    // last for the whole test.
    SMatrix at = SMatrix::FromPreset(1);
    SVec4 white{1, 1, 1, 1};
};

TEST_F(EfxRingTest, BandWidensToItsEndWidthAtHalfLifeAndNarrowsAgain) {
    // Start radius and start width are left out and count as 0, so both the circle and its band
    // grow from nothing.
    EfxRing* r = efx->SpawnRing({.cell = 0,
                                 .easing = kRingEaseOut,
                                 .transform = &at,
                                 .endRadius = 180,
                                 .endWidth = 60,
                                 .innerColour = &white,
                                 .outerColour = &white,
                                 .life = 60});
    ASSERT_NE(r, nullptr);
    // The width follows straight lines, not the radius easing: 60 * 15 / 30 = 30 at age 15, 60 at
    // age 30, and 60 * (60 - 45) / 30 = 30 at age 45.
    struct Row {
        int32_t age;
        float width;
    };
    for (const Row& row : {Row{0, 0.0f}, Row{15, 30.0f}, Row{30, 60.0f}, Row{45, 30.0f}}) {
        // Steps forward until the ring is about to build the strip of the wanted age. The rows
        // must be in rising order, since an age cannot be stepped back.
        while (r->age < row.age)
            End();
        // An update builds the strip for the current age and then counts the age up, so the ring
        // stands at row.age + 1 afterwards. For row 0 the loop above does nothing and this is the
        // very first update.
        End(); // builds the strip of that age
        const float t = float(row.age) / 60.0f;
        const float radius = EaseOutSine(0, 180, t);
        EXPECT_NEAR(Radius(r->shape, 1), radius, 1e-3f) << row.age; // outer circle
        EXPECT_NEAR(Radius(r->shape, 1) - Radius(r->shape, 0), row.width, 1e-3f) << row.age;
    }
    // 72 segments, 2 x 72 + 2 vertices; the ring lives exactly 60 updates.
    EXPECT_EQ(r->shape.GetPrim().GetVertexCount(), 146);
    // The age is 46 after the last row, so 14 more updates bring it to 60. The ring is still
    // listed then and goes on the next update.
    End(60 - r->age);
    EXPECT_EQ(EfxManProbe(*efx).Rings().Count(), 1);
    End();
    EXPECT_EQ(EfxManProbe(*efx).Rings().Count(), 0);
}

TEST_F(EfxRingTest, FadeRulesFollowTheRadiiAtZero) {
    // One shape with its start and end radius and the alpha bytes expected at two ages, one early
    // enough for the fade-in and one late enough for the fade-out.
    struct Case {
        const char* what;
        bool disc;
        float r0, r1;
        uint32_t alphaAt5, alphaAt40; // of 50 frames: t 0.1 and 0.8
    };
    // Turns an alpha of 0 to 1 into a rounded byte: 0.4 * 255 + 0.5 = 102.5, cut to 102.
    const auto lerp = [](float a) { return uint32_t(a * 255.0f + 0.5f); };
    // The 0.4 matches t = 0.1 within a fade-in over the first quarter (0.1 / 0.25), and the 0.6
    // matches t = 0.8 within a fade-out over the second half (0.3 / 0.5). Rings fade linearly and
    // discs with sine easing, so the same progress gives them different bytes.
    const Case cases[] = {
        {"ring from 0: no fade-in", false, 0, 100, 255, lerp(Lerp(1, 0, 0.6f))},
        {"ring to 0: no fade-out", false, 100, 0, lerp(0.4f), 255},
        {"disc from 0 fades out whatever", true, 0, 100, 255, lerp(EaseInSine(1, 0, 0.6f))},
        {"disc to 0 fades in and out", true, 100, 0, lerp(EaseOutSine(0, 1, 0.4f)),
         lerp(EaseInSine(1, 0, 0.6f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Points into the effect itself, so it may be used until KillAll ends the case and is set
        // anew in the next one.
        const PrimDrawableDT* shape;
        if (c.disc)
            shape = &efx->SpawnDisc({.cell = 0,
                                     .easing = kRingEaseInOut,
                                     .transform = &at,
                                     .startRadius = c.r0,
                                     .endRadius = c.r1,
                                     .centreColour = &white,
                                     .edgeColour = &white,
                                     .life = 50})
                         ->shape;
        else
            shape = &efx->SpawnRing({.cell = 0,
                                     .easing = kRingEaseInOut,
                                     .transform = &at,
                                     .startRadius = c.r0,
                                     .endRadius = c.r1,
                                     .startWidth = 10,
                                     .endWidth = 10,
                                     .innerColour = &white,
                                     .outerColour = &white,
                                     .life = 50})
                         ->shape;
        // Six updates build the strip of age 5, and the 35 further ones below that of age 40. Both
        // colours are opaque white, so the alpha read is the fade alone.
        End(6);
        // One byte step of tolerance covers rounding in the packed colour.
        EXPECT_NEAR(float(Alpha(*shape, 1)), float(c.alphaAt5), 1.0f);
        End(35);
        EXPECT_NEAR(float(Alpha(*shape, 1)), float(c.alphaAt40), 1.0f);
        efx->KillAll();
    }
}

TEST_F(EfxRingTest, DiscStripsHaveTheirCellsSegmentCount) {
    EfxDisc* wide = efx->SpawnDisc({.cell = 1,
                                    .easing = kRingEaseInOut,
                                    .transform = &at,
                                    .endRadius = 50,
                                    .centreColour = &white,
                                    .edgeColour = &white,
                                    .life = 10});
    // Out-of-range values are wrapped, not refused: easing 4 becomes 4 mod 3 = 1, the ease-out,
    // and cell 2 becomes 0.
    EfxDisc* plain = efx->SpawnDisc({.cell = 2,
                                     .easing = RingEasing(4), // taken mod 3
                                     .transform = &at,
                                     .endRadius = 50,
                                     .centreColour = &white,
                                     .edgeColour = &white,
                                     .life = 10});
    EXPECT_EQ(plain->cell, 0u);
    EXPECT_EQ(plain->easing, uint32_t(kRingEaseOut));
    // The request names no priority, so this is the default a disc gets.
    EXPECT_EQ(wide->priority, 6);
    // Strips are built during the update, so the vertex checks have to come after one.
    End();
    // Each segment adds two vertices and one more pair closes the strip: 2 * 384 + 2 = 770 for
    // cell 1 and 2 * 72 + 2 = 146 for cell 0.
    EXPECT_EQ(wide->shape.GetPrim().GetVertexCount(), 2 * 384 + 2);
    EXPECT_EQ(plain->shape.GetPrim().GetVertexCount(), 2 * 72 + 2);
    // The disc's texture runs from the cell's top edge at the centre to its bottom edge.
    const auto& v = SGpObj_PrimIndexedProbe(wide->shape.GetPrim()).GetVertices();
    // Vertex 0 is at the centre and vertex 1 on the edge, so the first pair is enough to show
    // which way the texture runs.
    EXPECT_FLOAT_EQ(v[0].v, EfxDiscCells[1].uv[0].y);
    EXPECT_FLOAT_EQ(v[1].v, EfxDiscCells[1].uv[2].y);
    EfxMan::SetDiscPriority(wide, 9);
    EXPECT_EQ(EfxMan::GetDiscPriority(wide), 9);
}

TEST_F(EfxRingTest, DriftMovesPlacedAndFollowedEffectsAlike) {
    const SVec4 drift(0, 1, 0, 1);
    SMatrix followed = SMatrix::FromPreset(1);
    // The rotation makes m[0][1] non-zero, which is how the checks below tell an effect that turns
    // with the matrix from one that takes just its position.
    followed.RotateZ(0.25f);
    followed.SetTranslation(100, 0, 0);
    const EfxRingSpawn ring{.cell = 0,
                            .easing = kRingEaseInOut,
                            .transform = &at,
                            .endRadius = 10,
                            .endWidth = 5,
                            .innerColour = &white,
                            .outerColour = &white,
                            .life = 30,
                            .drift = &drift};
    EfxRing* placed = efx->SpawnRing(ring);
    // The copy changes the transform alone, so the placed and the following ring differ in nothing
    // but how they get their matrix.
    EfxRingSpawn onFrame = ring;
    onFrame.transform = &followed;
    EfxRing* follow = efx->SpawnRingOnFrame(onFrame);
    const EfxDiscSpawn disc{.cell = 0,
                            .easing = kRingEaseInOut,
                            .transform = &followed,
                            .endRadius = 10,
                            .centreColour = &white,
                            .edgeColour = &white,
                            .life = 30,
                            .drift = &drift};
    EfxDisc* pos = efx->SpawnDiscOnFramePos(disc);
    EfxDisc* turned = efx->SpawnDiscOnFrame(disc);
    End(29);
    // The matrix moves just before the last update. An effect that had kept the matrix from its
    // spawn would still stand at x = 100; one that reads it on each update stands at 200.
    followed.SetTranslation(200, 0, 0);
    End();
    // 30 units down over the life, relative to the followed matrix as it is now.
    EXPECT_FLOAT_EQ(placed->world.GetMatrix()->m[3][1], 30.0f);
    EXPECT_FLOAT_EQ(follow->world.GetMatrix()->m[3][0], 200.0f);
    // The drift of 1 per update adds up to 30 over thirty updates, the first included. It is not
    // turned with the followed matrix, otherwise part of it would show up in x and y would fall
    // short of 30.
    EXPECT_FLOAT_EQ(follow->world.GetMatrix()->m[3][1], 30.0f);
    EXPECT_FLOAT_EQ(follow->world.GetMatrix()->m[0][1], followed.m[0][1]); // turns with it
    EXPECT_FLOAT_EQ(pos->world.GetMatrix()->m[3][0], 200.0f);
    EXPECT_FLOAT_EQ(pos->world.GetMatrix()->m[0][0], 1.0f); // stays unrotated
    EXPECT_FLOAT_EQ(pos->world.GetMatrix()->m[0][1], 0.0f);
    EXPECT_FLOAT_EQ(turned->world.GetMatrix()->m[0][1], followed.m[0][1]);
    // Update 31 is one past the life of 30, so all four effects go together, however they were
    // placed.
    End();
    EXPECT_EQ(EfxManProbe(*efx).Rings().Count(), 0);
    EXPECT_EQ(EfxManProbe(*efx).Discs().Count(), 0);
}

TEST_F(EfxRingTest, RebuildingEveryUpdateKeepsThePrimitivesStorage) {
    EfxRing* r = efx->SpawnRing({.cell = 1,
                                 .easing = kRingEaseInOut,
                                 .transform = &at,
                                 .endRadius = 100,
                                 .endWidth = 20,
                                 .innerColour = &white,
                                 .outerColour = &white,
                                 .life = 40});
    EfxDisc* d = efx->SpawnDisc({.cell = 1,
                                 .easing = kRingEaseInOut,
                                 .transform = &at,
                                 .endRadius = 100,
                                 .centreColour = &white,
                                 .edgeColour = &white,
                                 .life = 40});
    // The first update builds the strips and their buffers, so the addresses to compare are taken
    // after it.
    End();
    // Addresses are kept for comparison alone and are not read through. The ring stands for the
    // vertex array and vertex buffer, the disc for the vertex and index buffers.
    const void* ringVertices = SGpObj_PrimIndexedProbe(r->shape.GetPrim()).GetVertices().data();
    const void* ringBuffer = SGpObj_PrimIndexedProbe(r->shape.GetPrim()).GetVertexBuffer();
    const void* discBuffer = SGpObj_PrimIndexedProbe(d->shape.GetPrim()).GetVertexBuffer();
    const void* discIndices = SGpObj_PrimIndexedProbe(d->shape.GetPrim()).GetIndexBuffer();
    // With the update above this makes 31 of 40, so both effects are still alive and the pointers
    // r and d stay valid throughout.
    for (int32_t i = 0; i < 30; ++i) {
        // The radius changes with each update but the segment count depends on the cell, so the
        // new strip has the size of the old one and fits its storage.
        End();
        ASSERT_EQ(SGpObj_PrimIndexedProbe(r->shape.GetPrim()).GetVertices().data(), ringVertices);
        ASSERT_EQ(SGpObj_PrimIndexedProbe(r->shape.GetPrim()).GetVertexBuffer(), ringBuffer);
        ASSERT_EQ(SGpObj_PrimIndexedProbe(d->shape.GetPrim()).GetVertexBuffer(), discBuffer);
        ASSERT_EQ(SGpObj_PrimIndexedProbe(d->shape.GetPrim()).GetIndexBuffer(), discIndices);
    }
}

} // namespace

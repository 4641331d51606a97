// Mesh flashes, model effects and tween sprites headless: their eased values frame by
// frame, facing the camera, and what each enters into the draw list.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Toolkit/Easing.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <cmath>

using efxtest::EfxFixture;

namespace {

// Both have w = 0, unlike the positions in these tests, which carry w = 1. The spawn requests take
// addresses, so the values shared between tests live at namespace scope.
const SVec4 kZero(0.0f, 0.0f, 0.0f, 0.0f), kOne(1.0f, 1.0f, 1.0f, 0.0f);

class EfxModelTest : public EfxFixture {
protected:
    // Spawns mesh 0 at start scale 1 without start angles or spin, so a test sees just the easing
    // and the turn towards the camera. Callers may pass a temporary for at; it ends with the
    // calling statement, before the first update runs.
    EfxMesh* Mesh(const SVec4& at, int32_t life, float opacity, MeshEasing easing,
                  const float* placement = nullptr, const SVec4& endScale = kOne) {
        return efx->SpawnMesh({.mesh = 0,
                               .priority = kPrioFieldSolid,
                               .position = &at,
                               .life = life,
                               .startOpacity = opacity,
                               .startScale = &kOne,
                               .endScale = &endScale,
                               .startAngles = &kZero,
                               .spin = &kZero,
                               .easing = easing,
                               .placement = placement});
    }
    // Entries of obj in the draw list since it was last cleared.
    int32_t Entered(const SGpObj* obj, int32_t priority = -1) const {
        // Counts matches instead of stopping at the first, so a packet entered twice fails a test
        // that expects 1. A negative priority matches entries of every priority.
        int32_t n = 0;
        for (const auto& [p, o] : list.entries)
            n += o == obj && (priority < 0 || p == priority);
        return n;
    }
    // Clearing first limits the counts to this one draw. Without it the second Draw of the
    // life-one test would still find the packets of the first.
    void Draw() {
        list.Clear();
        efx->HandleDraw(0);
    }
};

TEST_F(EfxModelTest, MeshOpacityAndScaleFollowTheirEasing) {
    // Expected values at one age of a mesh of life 10. Opacity and scale share one eased t: at age
    // 8, linear, t = 0.8, so opacity is 4 * (1 - 0.8) = 0.8 and scale 1 + 2 * 0.8 = 2.6. At age 5
    // the same opacity would be 2 and is held at 1.
    struct Case {
        MeshEasing easing;
        float startOpacity;
        int32_t age;
        float opacity, scaleX;
    };
    // Life 10, scale 1 to 3: at t = 0.5 the ease-out is ahead, the ease-in behind.
    const float out = EaseOutSine(0.0f, 1.0f, 0.5f), in = EaseInSine(0.0f, 1.0f, 0.5f);
    const Case cases[] = {
        {kMeshLinear, 1.0f, 5, 0.5f, 2.0f},
        {kMeshEaseOut, 1.0f, 5, 1.0f - out, 1.0f + 2.0f * out},
        {kMeshEaseIn, 1.0f, 5, 1.0f - in, 1.0f + 2.0f * in},
        // Above 1 it stays opaque until the eased value drops below 1.
        {kMeshLinear, 4.0f, 5, 1.0f, 2.0f},
        {kMeshLinear, 4.0f, 8, 0.8f, 2.6f},
    };
    const SVec4 end(3.0f, 3.0f, 3.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "easing " << c.easing << " age " << c.age);
        EfxMesh* m = Mesh(SVec4(0, 0, 0, 1), 10, c.startOpacity, c.easing, nullptr, end);
        ASSERT_NE(m, nullptr);
        // The first update shows age 0, so age + 1 updates are needed to see the values of that
        // age.
        End(c.age + 1);
        EXPECT_NEAR(m->blend.GetFactor(), c.opacity, 1e-5f);
        // The length of the first row is the x scale whatever the rotation, which matters here
        // because an unplaced mesh is turned to the camera.
        const float* row0 = m->frame.GetMatrix()->At(0, 0);
        EXPECT_NEAR(std::hypot(row0[0], row0[1], row0[2]), c.scaleX, 1e-4f);
        EXPECT_EQ(m->blend.GetMode(), kGpBlendAdditiveByFactor);
        // A mesh of life 10 is still alive at ages 5 and 8, so it is removed before the next case
        // spawns its own.
        EfxManProbe(*efx).Meshes().FreeAll();
    }
}

TEST_F(EfxModelTest, AMeshFacesTheCameraUnlessPlaced) {
    // The point lies 500 units off the view axis (400 and 300 as the legs), far enough for the
    // turn to be measurable.
    const SVec4 at(400.0f, -300.0f, 0.0f, 1.0f);
    EfxMesh* m = Mesh(at, 30, 1.0f, kMeshLinear);
    End();
    // Its face (the local z axis) points along the line of sight to where it stands.
    const SMatrix& local = *m->frame.GetMatrix();
    // 17 is the draw priority at which the helper's meshes land, as the draw list checks of the
    // next test show. The layer's depth supplies the z part of the line of sight.
    const float depth = game->LayerDepth(17);
    const float len = std::sqrt(at.x * at.x + at.y * at.y + depth * depth);
    const float* z = local.At(2, 0);
    // Dot product of the mesh's z row with the unit vector to its position. At scale 1 this is the
    // cosine of the angle between them, so 0.9995 allows about 1.8 degrees, while the 0.995 below
    // stands for about 5.7.
    const float facing = (z[0] * at.x + z[1] * at.y + z[2] * depth) / len;
    EXPECT_GT(facing, 0.9995f);
    EXPECT_LT(depth / len, 0.995f); // unturned, it would be off by more than that
    EXPECT_FLOAT_EQ(local.At(3, 0)[0], at.x);
    EXPECT_FLOAT_EQ(local.At(3, 0)[1], at.y);
    // A placed mesh keeps the placement as it is.
    SMatrix placement = SMatrix::FromPreset(1);
    // The translation differs from at, so the comparison below also proves that a placed mesh does
    // not take its position from the request's position field.
    placement.RotateZ(0.125f).SetTranslation(5.0f, 6.0f, 7.0f);
    EfxMesh* placed = Mesh(at, 30, 1.0f, kMeshLinear, placement.Data());
    End();
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_NEAR(placed->frame.GetMatrix()->Data()[i], placement.Data()[i], 1e-6f) << i;
}

TEST_F(EfxModelTest, AMeshOfLifeOneIsDrawnOnceWithItsDepthAndStatePackets) {
    // With life 1 the mesh has a single update at t = 0, so its full start opacity is what gets
    // drawn.
    EfxMesh* m = Mesh(SVec4(0, 0, 0, 1), 1, 0.75f, kMeshLinear);
    End();
    EXPECT_FLOAT_EQ(m->blend.GetFactor(), 0.75f);
    Draw();
    // Depth mode, frame and blend are each expected once at the mesh's own priority. The blend
    // entry is the packet in the draw state's slot, not the mesh's own blend object.
    EXPECT_EQ(Entered(GetZModePacket(kGpDepthLessEqualNoWrite), 17), 1);
    EXPECT_EQ(Entered(&m->frame, 17), 1);
    EXPECT_EQ(Entered(game->GetDrawState(17)->GetPacket(kGpSlotBlend), 17), 1);
    EXPECT_EQ(Entered(GetTransformPacket(1), 17), 0); // only placed meshes put it back
    // The second update finds the life used up and removes the mesh, after which not even the
    // shared depth packet is entered.
    End();
    EXPECT_EQ(EfxManProbe(*efx).Meshes().Count(), 0);
    Draw();
    EXPECT_EQ(Entered(GetZModePacket(kGpDepthLessEqualNoWrite), 17), 0);
    // Mesh indices outside 0..2 make nothing.
    EXPECT_EQ(efx->SpawnMesh({.mesh = 3,
                              .priority = kPrioFieldSolid,
                              .position = &efxtest::kOrigin,
                              .life = 5,
                              .startScale = &kOne,
                              .endScale = &kOne,
                              .startAngles = &kZero,
                              .spin = &kZero,
                              .easing = kMeshLinear}),
              nullptr);
}

TEST_F(EfxModelTest, AModelEffectFacesTheCameraAndFlattensOntoItsPlane) {
    // The two matrices share a translation and differ in the rotation about y, so equal placements
    // below mean that the rotation was dropped.
    SMatrix turned = SMatrix::FromPreset(1);
    turned.RotateY(0.2f).SetTranslation(-60.0f, 40.0f, 0.0f);
    SMatrix plain = SMatrix::FromPreset(1);
    plain.SetTranslation(-60.0f, 40.0f, 0.0f);
    const SVec4 startScale(0, 0, 0, 0), endScale(20, 20, 20, 0);
    const SVec4 opaque(1, 1, 1, 1), clear(0, 0, 0, 0);
    EfxModelSpawn shock{.priority = kPrioModelClear,
                        .easing = kEaseOut,
                        .startScale = &startScale,
                        .endScale = &endScale,
                        .startColour = &opaque,
                        .endColour = &clear,
                        .life = 40,
                        .placement = &turned};
    EfxModel* a = efx->SpawnModel(shock);
    // The request is reused with just the placement swapped, which leaves everything else about
    // the two effects equal.
    shock.placement = &plain;
    EfxModel* b = efx->SpawnModel(shock);
    ASSERT_TRUE(a && b);
    // Only where the caller's matrix stands counts.
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(a->placement.Data()[i], b->placement.Data()[i]) << i;
    // Update 21 shows age 20 of 40, hence t = 0.5.
    End(21);
    // Easing 2 at t = 0.5: most of the way already, flattened in z.
    const float e = EaseOutSine(0.0f, 20.0f, 0.5f);
    const SMatrix& local = *a->frame.GetMatrix();
    // Row lengths are the scales per axis: x follows the eased value, while z is 0 although the
    // end scale asks for 20. The opacity runs from 1 to 0 on the same curve, hence 1 - e / 20.
    EXPECT_NEAR(std::hypot(local.At(0, 0)[0], local.At(0, 0)[1], local.At(0, 0)[2]), e, 1e-3f);
    EXPECT_NEAR(std::hypot(local.At(2, 0)[0], local.At(2, 0)[1], local.At(2, 0)[2]), 0.0f, 1e-6f);
    EXPECT_NEAR(a->blend.GetFactor(), 1.0f - e / 20.0f, 1e-5f);
    Draw();
    // The depth packet is one shared object, so two models give two entries, whereas each model
    // enters its own blend and frame once.
    EXPECT_EQ(Entered(GetZModePacket(kGpDepthAlwaysNoWrite), 19), 2);
    EXPECT_EQ(Entered(&a->blend, 19), 1);
    EXPECT_EQ(Entered(&a->frame, 19), 1);
    End(19); // forty updates: t ran 0 .. 39 / 40
    EXPECT_EQ(EfxManProbe(*efx).Models().Count(), 2);
    End();
    EXPECT_EQ(EfxManProbe(*efx).Models().Count(), 0);
}

TEST_F(EfxModelTest, TweenSpritesEaseToTheirEndAndModeTwoDrawsOnTheOverlay) {
    // Anchor plus offset makes x run from 10 to 110 while y stays at 20.
    const SVec4 anchor(10.0f, 20.0f, 0.0f, 1.0f), from(0, 0, 0, 0), to(100, 0, 0, 0);
    const SVec4 white(1, 1, 1, 1), clear(1, 1, 1, 0);
    const EfxTweenSpriteSpawn tween{.mode = 1,
                                    .priority = kPrioFieldDepth,
                                    .anchor = &anchor,
                                    .startOffset = &from,
                                    .endOffset = &to,
                                    .startColour = &white,
                                    .endColour = &clear,
                                    .life = 10,
                                    .cell = &EfxFlareCell,
                                    .endScale = 3.0f,
                                    .spin = 0.01f};
    EfxTweenSprite* t = efx->SpawnTweenSprite(tween);
    ASSERT_NE(t, nullptr);
    PrimEntryA* r = t->sprite;
    End();
    EXPECT_FLOAT_EQ(r->position.x, 10.0f);
    // Tweens divide by life - 1, so the tenth and last update lands exactly on t = 1. A linear
    // tween would have covered 44 of the 100 units here; the check asks for more than 60.
    End(4); // t = 4 / 9: well past half way already
    EXPECT_GT(r->position.x, 10.0f + 60.0f);
    // Ten updates in all. The end values are compared exactly, but the rotation is a sum of ten
    // steps of 0.01 and needs a tolerance.
    End(5);
    EXPECT_EQ(r->position.x, 110.0f);
    EXPECT_EQ(r->position.y, 20.0f);
    EXPECT_EQ(r->colour.w, 0.0f);
    EXPECT_EQ(r->scale.x, 3.0f);
    EXPECT_NEAR(r->rotation, 0.1f, 1e-6f);
    End();
    EXPECT_EQ(EfxManProbe(*efx).TweenSprites().Count(), 0);

    // Mode 2 takes its request from the manager's own batch, whatever the priority.
    EfxTweenSpriteSpawn overlay = tween;
    overlay.mode = 2;
    overlay.priority = kPrioNearGlow2;
    overlay.life = 30;
    overlay.endScale = 1.0f;
    overlay.spin = 0.0f;
    EfxTweenSprite* o = efx->SpawnTweenSprite(overlay);
    ASSERT_NE(o, nullptr);
    // The first tween is gone by now, so the single request in the manager's batch belongs to the
    // overlay sprite. The game's batch 24 must stay empty.
    EXPECT_EQ(EfxManProbe(*efx).SpriteBatch().GetRequests()->GetCount(), 1);
    EXPECT_EQ(game->GetSpriteBatch(24)->GetRequests()->GetCount(), 0);
    End();
    EXPECT_EQ(o->sprite->position.x, 0.0f); // the anchor is ignored
    Draw();
    // The batch enters the draw list as one object at priority 6, not at the priority named in the
    // request.
    EXPECT_EQ(Entered(&EfxManProbe(*efx).SpriteBatch(), 6), 1);
    // The overlay has a life of 30 and would otherwise still be counted in the last check of this
    // test.
    EfxManProbe(*efx).TweenSprites().FreeAll();

    // A life of 1 shows its start values instead of dividing by zero.
    EfxTweenSpriteSpawn brief = tween;
    brief.mode = 0;
    // With life 1 the divisor life - 1 is 0. The sprite must then show anchor plus start offset, x
    // = 10, and the start scale 1 instead of the end scale 3, and still vanish on the second
    // update.
    brief.life = 1;
    brief.spin = 0.0f;
    EfxTweenSprite* one = efx->SpawnTweenSprite(brief);
    End();
    EXPECT_EQ(one->sprite->position.x, 10.0f);
    EXPECT_EQ(one->sprite->scale.x, 1.0f);
    End();
    EXPECT_EQ(EfxManProbe(*efx).TweenSprites().Count(), 0);
}

} // namespace

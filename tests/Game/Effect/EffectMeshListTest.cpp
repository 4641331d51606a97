// The 3-D glows: the shapes and sparkles built at the manager's start, what each marker
// kind captures, how the list draws it with the Game's frame counter, and the trail
// sprites.
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EffectMarker.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Effect/EffectMarkerProbe.h"
#include "tests/Game/Effect/EffectMeshListProbe.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <vector>

using efxtest::EfxFixture;

namespace {

class EffectMeshListTest : public EfxFixture {
protected:
    void SetUp() override {
        EfxFixture::SetUp();
        GpSetView(&identity);
    }
    // The marker drawn on a node at (x, y, z), then the list; the x scale of the world
    // matrix in force at each of the list's draw calls.
    std::vector<float> DrawGlow(EffectMarker& marker, float x = 50, float y = 60, float z = 100) {
        SMatrix world = SMatrix::FromPreset(1);
        world.SetTranslation(x, y, z);
        GpSetWorld(&world);
        marker.Draw();
        dev.ClearCalls();
        efx->MeshList().Draw();
        std::vector<float> scales;
        float current = 0.0f;
        for (const plat::DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls()) {
            if (c.op == plat::Op::SetTransform && c.a == plat::D3DTS_WORLD)
                current = c.matrix.m[0][0];
            if (c.op == plat::Op::DrawIndexedPrimitive) scales.push_back(current);
        }
        return scales;
    }
    int32_t FrameCount() const { return int32_t(game->GetFrameCount()); }
    // Runs frames until the Game's counter modulo m is r.
    void FrameTo(int32_t m, int32_t r) {
        while (FrameCount() % m != r)
            Frame();
    }
    const SMatrix identity = SMatrix::FromPreset(1);
};

TEST_F(EffectMeshListTest, BuildMakesTheShapesRaysAndSparklesWithFourDrawsEach) {
    EffectMeshList& list = efx->MeshList();
    EffectMeshListProbe probe(list);
    for (int32_t n = 1; n <= 14; ++n) {
        const int32_t segments = n <= 8 ? 24 : 18;
        EXPECT_EQ(list.Shape(n).GetPrim().GetVertexCount(), 2 * segments + 2) << n;
    }
    // Shape 2 is a cone: its centre one unit behind its rim.
    const auto& cone = SGpObj_PrimIndexedProbe(list.Shape(2).GetPrim()).GetVertices();
    EXPECT_EQ(cone[0].z, 1.0f);
    EXPECT_EQ(cone[1].z, 0.0f);
    EXPECT_EQ(cone[1].x, 1.0f);
    EXPECT_EQ(probe.StarRays().GetPrimCount(), 8);
    EXPECT_NEAR(SGpObj_PrimIndexedProbe(probe.StarRays()).GetVertices()[2].x, 1.15f,
                1e-6f); // wide ray tip
    EXPECT_NEAR(SGpObj_PrimIndexedProbe(probe.StarRays()).GetVertices()[18].x, 1.0f,
                1e-6f); // thin ray tip
    // The sparkles, built again from a known seed: a, r, life, depth per sparkle.
    Srand(99);
    const uint32_t before = RandState();
    const float a = RandUnit(), r = RandUnit(), life = RandUnit(), depth = RandUnit();
    Srand(99);
    list.Build();
    EXPECT_EQ(efxtest::DrawsBetween(before, RandState()), 128);
    const SVec4& st = probe.SparkleState(0);
    EXPECT_FLOAT_EQ(st.x, r * CosTurn(a));
    EXPECT_FLOAT_EQ(st.y, r * SinTurn(a));
    EXPECT_FLOAT_EQ(st.z, depth);
    EXPECT_FLOAT_EQ(st.w, life);
    EXPECT_EQ(probe.SparkleBatch().GetRequests()->Count(), 32);
    const PrimEntryA* sparkle = probe.Sparkle(31);
    EXPECT_EQ(sparkle->scale.x, 2.0f);
    EXPECT_EQ(sparkle->colour, SVec4(0.5f, 0.75f, 1, 1));
    EXPECT_EQ(sparkle->cell, &EfxMeshCells[0]);
}

TEST_F(EffectMeshListTest, BillboardGlowsFlickerBetweenThreeSizes) {
    EffectMarker marker;
    marker.SetKind(1);
    marker.SetScale(10, 10, 10);
    for (int32_t i = 0; i < 3; ++i) {
        const float s = 10.0f * (1.0f - float(FrameCount() % 3) * 0.075f);
        // The flat disc, then the cone, both at the node's point.
        EXPECT_EQ(DrawGlow(marker), (std::vector<float>{s, s})) << FrameCount();
        EXPECT_TRUE(EffectMeshListProbe(efx->MeshList()).Entries().empty());
        Frame();
    }
    // While the time stands still the glow stays in its frame-0 state.
    game->SetTimeStop(true);
    FrameTo(3, 2);
    EXPECT_EQ(DrawGlow(marker), (std::vector<float>{10.0f, 10.0f}));
    game->SetTimeStop(false);
}

TEST_F(EffectMeshListTest, KindThirteenBreathesOverA181FrameCycle) {
    EffectMarker marker;
    marker.SetKind(13);
    marker.SetScale(20, 20, 20);
    struct Row {
        int32_t phase;
        float scale;
    };
    for (const Row& row : {Row{0, 0.95f}, Row{90, 1.0f}, Row{180, 0.95f}}) {
        FrameTo(181, row.phase);
        const std::vector<float> got = DrawGlow(marker);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(got[0], 20.0f * row.scale, 1e-4f) << row.phase;
    }
}

TEST_F(EffectMeshListTest, TurningKindsCaptureTheNodesRotationAndTwoMarkersDrawTwoGlows) {
    EffectMarker a, b;
    for (EffectMarker* m : {&a, &b}) {
        m->SetKind(7);
        m->SetScale(9, 9, 50);
    }
    SMatrix turned = SMatrix::FromPreset(1);
    turned.RotateZ(0.25f);
    turned.SetTranslation(-30, 0, 0);
    GpSetWorld(&turned);
    a.Draw();
    EXPECT_NEAR(EffectMarkerProbe(a).Captured().m[0][1], 9.0f,
                1e-5f); // the x row turned a quarter, times 9
    EXPECT_NEAR(EffectMarkerProbe(a).Captured().m[2][2], 50.0f, 1e-5f);
    const std::vector<float> scales = DrawGlow(b);
    EXPECT_EQ(scales.size(), 4u); // shapes 5 and 6 of each
    // A kind above 13 draws nothing; a marker whose node is not drawn leaves no entry.
    EffectMarker odd;
    odd.SetKind(14);
    EXPECT_TRUE(DrawGlow(odd).empty());
    dev.ClearCalls();
    efx->MeshList().Draw();
    EXPECT_EQ(dev.Count(plat::Op::DrawIndexedPrimitive), 0u);
}

TEST_F(EffectMeshListTest, TrailKindsDropTwoSpritesAlongThePathAndFadeThem) {
    EffectMarker marker;
    marker.SetKind(11);
    marker.SetScale(6, 6, 6);
    SGpSpriteBatch& trails = EffectMeshListProbe(efx->MeshList()).TrailSpriteBatch();
    DrawGlow(marker, 0, 0, 100);
    EXPECT_EQ(trails.GetRequests()->Count(), 2);
    DrawGlow(marker, 20, 0, 100);
    ASSERT_EQ(trails.GetRequests()->Count(), 4);
    const PrimEntryA* third =
        static_cast<const PrimEntryA*>(trails.GetRequests()->GetHead()->GetNext()->GetNext());
    const PrimEntryA* fourth = static_cast<const PrimEntryA*>(third->GetNext());
    EXPECT_EQ(third->position.x, 0.0f);
    EXPECT_EQ(fourth->position.x, 10.0f);
    EXPECT_EQ(fourth->scale.x, 6.0f);
    EXPECT_EQ(fourth->cell, &EfxMeshListCells[0]);
    EXPECT_FLOAT_EQ(fourth->colour.w, 0.95f); // faded once by the draw that dropped it
    // About 20 list draws later the sprites are gone.
    for (int32_t i = 0; i < 18; ++i)
        efx->MeshList().Draw();
    EXPECT_EQ(trails.GetRequests()->Count(), 2);
    for (int32_t i = 0; i < 2; ++i)
        efx->MeshList().Draw();
    EXPECT_EQ(trails.GetRequests()->Count(), 0);
}

TEST_F(EffectMeshListTest, SparkleStepsConvergeOnTheCentreAndRestart) {
    EffectMeshList& list = efx->MeshList();
    EffectMeshListProbe probe(list);
    const SVec4 st = probe.SparkleState(0);
    list.StepSparkleSprites();
    const float life = st.w - 0.01f;
    const PrimEntryA* r = probe.Sparkle(0);
    if (life >= 0.0f) {
        EXPECT_FLOAT_EQ(r->position.x, st.x * life);
        EXPECT_FLOAT_EQ(r->scale.x, 6.0f + (2.0f - 6.0f) * life);
        EXPECT_FLOAT_EQ(r->colour.w, 1.0f - life);
    }
    for (int32_t i = 0; i < 120; ++i)
        list.StepSparkleSprites();
    for (int32_t i = 0; i < EffectMeshList::kSparkleCount; ++i) {
        EXPECT_GE(probe.SparkleState(i).w, 0.0f) << i;
        EXPECT_LE(probe.SparkleState(i).w, 1.0f) << i;
    }
}

} // namespace

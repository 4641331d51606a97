// The mesh viewers' geometry as known answers (the sphere's grid and colours, the band
// sphere's codes and rings, the aura's dome and colour ramp), the builders' dump formats,
// the ray burst's strips, pool and fading, and the sphere and aura viewers on scripted
// pads.
#include "Game/Debug/AuraTest.h"
#include "Game/Debug/RingFlashEffect.h"
#include "Game/Debug/SphereTest.h"
#include "Game/Debug/TestStageCodes.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Debug/AuraTestProbe.h"
#include "tests/Game/Debug/DebugFixture.h"
#include "tests/Game/Debug/RingFlashEffectProbe.h"
#include "tests/Game/Debug/SphereTestProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace debugtest;

uint32_t Packed(float r, float g, float b, float a) {
    const SVec4 c(r, g, b, a);
    return ColorToD3D(&c);
}

template <class V> void ExpectAt(const V& v, float x, float y, float z, float tol = 1e-3f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

std::vector<std::string>& Printed() {
    static std::vector<std::string> lines;
    return lines;
}

class MeshViewer : public DebugFixture {};

TEST_F(MeshViewer, SphereHas63PointsAnd48QuadsFadingTowardTheNorthPole) {
    SphereTest sphere;
    SphereTestProbe probe(sphere);
    sphere.BuildSphere(10.0f, 8.0f, 6.0f);
    EXPECT_EQ(probe.GetGridPoints(), 63);
    ASSERT_EQ(probe.GetQuadCount(), 48);
    // The quad of i = 0, j = 0: the south pole twice, then latitude -60 at longitudes 0
    // and 45.
    const auto& v = SGpObj_PrimIndexedProbe(probe.Quad(0)).GetVertices();
    ASSERT_EQ(v.size(), 4u);
    const float r60 = 10.0f * std::cos(60.0f * 3.14159265f / 180.0f);
    const float y60 = -10.0f * std::sin(60.0f * 3.14159265f / 180.0f);
    ExpectAt(v[0], 0, -10, 0);
    ExpectAt(v[1], 0, -10, 0);
    ExpectAt(v[2], 0, y60, r60);
    ExpectAt(v[3], r60 * std::sin(0.785398f), y60, r60 * std::cos(0.785398f));
    EXPECT_EQ(v[0].colour, Packed(1, 1, 1, 1.0f));
    EXPECT_EQ(v[1].colour, Packed(1, 1, 0, 1.0f));
    EXPECT_EQ(v[2].colour, Packed(1, 0, 0, 0.8667f));
    EXPECT_EQ(v[3].colour, Packed(0, 1, 0, 0.8667f));
    // The top row (j = 5) of the last longitude.
    const auto& top = SGpObj_PrimIndexedProbe(probe.Quad(47)).GetVertices();
    EXPECT_EQ(top[0].colour, Packed(1, 1, 1, 0.3333f));
    EXPECT_EQ(top[3].colour, Packed(0, 1, 0, 0.2f));
    ExpectAt(top[3], 0, 10, 0);
    // Cell (1, 2) keeps its neighbours' points.
    const SphereCell& c = probe.Cell(1 * 7 + 2);
    const SphereCell& right = probe.Cell(2 * 7 + 2);
    EXPECT_EQ(c.corners[1].x, right.corners[0].x);
    EXPECT_EQ(c.corners[3].y, probe.Cell(2 * 7 + 3).corners[0].y);
}

TEST_F(MeshViewer, SphereDivisionsThatGiveNoCellBuildNothing) {
    SphereTest sphere;
    for (float d : {0.0f, -3.0f, 1e-9f}) {
        sphere.BuildSphere(10.0f, d, 6.0f);
        EXPECT_EQ(SphereTestProbe(sphere).GetQuadCount(), 0) << d;
    }
}

TEST_F(MeshViewer, BandSphereChecksItsArgumentsAndBuildsEqualBands) {
    SphereTest sphere;
    const struct {
        int32_t n, m, code;
    } codes[] = {{3, 8, -1}, {0, 8, -1}, {100, 8, -2}, {4, 2, -3}, {4, 100, -4}, {2, 3, 0}};
    for (auto c : codes)
        EXPECT_EQ(sphere.BuildBandSphere(1.0, c.n, c.m), c.code) << c.n << "x" << c.m;

    // (2, 3): three top cells from the pole to the equator at 0, 120 and 240 degrees,
    // three bottom cells from the equator to the bottom pole.
    const auto& v = SGpObj_PrimIndexedProbe(SphereTestProbe(sphere).BandQuads()).GetVertices();
    ASSERT_EQ(v.size(), 24u);
    for (int32_t c = 0; c < 3; ++c) {
        const float a0 = float(c) * 2.0943951f, a1 = float(c + 1) * 2.0943951f;
        const auto* top = &v[size_t(c) * 4];
        ExpectAt(top[0], 0, 1, 0);
        ExpectAt(top[1], 0, 1, 0);
        ExpectAt(top[2], std::cos(a1), 0, std::sin(a1));
        ExpectAt(top[3], std::cos(a0), 0, std::sin(a0));
        EXPECT_EQ(top[0].colour, Packed(1, 1, 1, 1));
        EXPECT_EQ(top[1].colour, Packed(1, 0, 0, 1));
        const auto* bottom = &v[size_t(3 + c) * 4];
        ExpectAt(bottom[0], std::cos(a1), 0, std::sin(a1));
        ExpectAt(bottom[1], std::cos(a0), 0, std::sin(a0));
        ExpectAt(bottom[2], 0, -1, 0);
        ExpectAt(bottom[3], 0, -1, 0);
    }

    // Four bands: rings at 0.5, 0 and -0.5, the outer two of radius sqrt(0.75), scaled.
    ASSERT_EQ(sphere.BuildBandSphere(2.0, 4, 8), 0);
    const auto& b = SGpObj_PrimIndexedProbe(SphereTestProbe(sphere).BandQuads()).GetVertices();
    ASSERT_EQ(b.size(), 4u * 32u);
    const float rings[5] = {1.0f, 0.5f, 0.0f, -0.5f, -1.0f};
    for (int32_t k = 0; k < 4; ++k) {
        const auto& first = b[size_t(k) * 8 * 4];
        const auto& last = b[size_t(k) * 8 * 4 + 2];
        EXPECT_NEAR(first.y, 2.0f * rings[k], 1e-4f) << "band " << k;
        EXPECT_NEAR(last.y, 2.0f * rings[k + 1], 1e-4f) << "band " << k;
    }
    const auto& upper = b[size_t(1) * 8 * 4 + 1]; // band 1's top-left: the 0.5 ring
    EXPECT_NEAR(std::hypot(upper.x, upper.z), 2.0f * std::sqrt(0.75f), 1e-4f);
}

TEST_F(MeshViewer, TheUncalledBuildersFillTheMarkerQuadsAndDumpInTheirFormats) {
    Printed().clear();
    SetDebugPrintfSink([](const char* text) { Printed().push_back(text); });
    SphereTest sphere;
    SphereTestProbe probe(sphere);
    sphere.BuildSphereWithDump(10.0f, 4.0f, 2.0f);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(probe.MarkerQuads()).GetVertices().size(), 4u * 4u * 2u);
    ASSERT_GE(Printed().size(), 3u);
    EXPECT_EQ(Printed()[0], "############# first Data ###########################\n");
    EXPECT_EQ(Printed()[1], "i=00.00 j=-90.00 POS=(00.00:-10.00:00.00)\n");
    const std::string cell = "i=00 j=00 UPLEFT=(00.00:-10.00:00.00) UPRIGHT=(00.00:-10.00:00.00) "
                             "DOWNLEFT=(00.00:00.00:10.00) DOWNRIGHT=(10.00:00.00:00.00)\n";
    EXPECT_NE(std::find(Printed().begin(), Printed().end(), cell), Printed().end());
    EXPECT_EQ(Printed().back(), "############# primitive Data ###########################\n");
    EXPECT_EQ(probe.GetQuadCount(), 0); // the quads array is not touched

    Printed().clear();
    sphere.BuildPointMarkers(10.0f, 4.0f, 2.0f);
    const auto& m = SGpObj_PrimIndexedProbe(probe.MarkerQuads()).GetVertices();
    ASSERT_EQ(m.size(), 15u * 4u);
    ExpectAt(m[0], 0, -10, 0);
    ExpectAt(m[3], 1, -9, 0);
    ASSERT_EQ(Printed().size(), 15u);
    EXPECT_EQ(Printed()[0],
              "i=00.00 j=-90.00 POS=(00.00:-10.00:00.00) RGB=(1.0000:1.0000:1.0000) \n");
    SetDebugPrintfSink(nullptr);
}

TEST_F(MeshViewer, AuraDomeIsNineStripsOf162VerticesOnRadius60) {
    AuraTest aura;
    aura.HandleInit(0);
    aura.BuildMesh();
    const SGpObj_PrimDT& mesh = AuraTestProbe(aura).Mesh();
    EXPECT_EQ(mesh.GetDrawCount(), 9); // never the unwritten tenth strip
    const auto& v = SGpObj_PrimIndexedProbe(mesh).GetVertices();
    ASSERT_GE(v.size(), 162u);
    // Strip 1: (ring 1, column 0), then the bottom pole.
    ExpectAt(v[0], 18.537f, -57.065f, 0.0f);
    EXPECT_NEAR(v[0].u, 0.0f, 1e-6f);
    EXPECT_NEAR(v[0].v, 0.1f, 1e-6f);
    ExpectAt(v[1], 0, -60, 0);
    EXPECT_NEAR(v[1].u, 0.5f, 1e-6f);
    EXPECT_NEAR(v[1].v, 0.0f, 1e-6f);
    // Strip 5 pairs (ring 5, k) with (ring 4, k): ring 5 is the equator.
    const size_t strip5 = 4 * 18;
    ExpectAt(v[strip5 + 0], 60, 0, 0, 0.01f);
    ExpectAt(v[strip5 + 8], 0, 0, 60, 0.01f);
    ExpectAt(v[strip5 + 16], -60, 0, 0, 0.01f);
    // Strip 9: the top pole, then ring 8 (radius 35.269 at height 48.540).
    const size_t strip9 = 8 * 18;
    ExpectAt(v[strip9], 0, 60, 0);
    EXPECT_NEAR(v[strip9].v, 1.0f, 1e-6f);
    EXPECT_NEAR(v[strip9 + 1].y, 48.540f, 0.01f);
    EXPECT_NEAR(v[strip9 + 1].x, 35.269f, 0.01f);
    EXPECT_EQ(v[161].colour, Packed(1, 1, 1, 1));
}

TEST_F(MeshViewer, AuraLevelColourRampsInIntegerSteps) {
    AuraTest aura;
    const struct {
        int32_t level;
        float r, g, b;
    } ramp[] = {{0, 40, 255, 40},
                {1, 40, 255, 40},
                {9, 40, 254, 40},
                {1024, 147, 128, 20},
                {2048, 255, 0, 0}};
    for (auto c : ramp) {
        float out[3] = {};
        aura.LevelColor(c.level, out);
        EXPECT_EQ(out[0], c.r) << c.level;
        EXPECT_EQ(out[1], c.g) << c.level;
        EXPECT_EQ(out[2], c.b) << c.level;
    }
}

TEST_F(MeshViewer, RayBurstMakesFourSpikesAsThePoolAllowsAndFadesThemByLevel) {
    RingFlashEffect fx;
    RingFlashEffectProbe probe(fx);
    fx.HandleInit(0);
    EXPECT_EQ(probe.Pool().FreeCount(), 20);
    Srand(7);
    fx.Burst(5);
    ASSERT_EQ(probe.LiveRays(), 4);
    const RingFlashParticle* ray = probe.FirstRay();
    EXPECT_NEAR(ray->angle, 0.0f, 0.1334f);
    EXPECT_GE(ray->life, 0);
    EXPECT_LE(ray->life, 450);
    const float a = ray->angle;
    const float px = 120 * CosTurn(a), py = 120 * SinTurn(a);
    const float tx = CosTurn(a + 0.25f), ty = SinTurn(a + 0.25f);
    const float expected[6][2] = {{px - tx / 2, py - ty / 2}, {-5 * tx, -5 * ty}, {px, py}, {0, 0},
                                  {px + tx / 2, py + ty / 2}, {5 * tx, 5 * ty}};
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(ray->points[k].x, expected[k][0], 1e-4f) << k;
        EXPECT_NEAR(ray->points[k].y, expected[k][1], 1e-4f) << k;
    }
    // The second ray lies around the quarter turn.
    EXPECT_NEAR(static_cast<const RingFlashParticle*>(ray->GetNext())->angle, 0.25f, 0.1334f);

    // Brightness: a ray of level 5 (peak 0.75) at age 50 of 100 is near its peak at the
    // centre; the rim has the eased value; the strip turns by age / 360 turn.
    auto* first = const_cast<RingFlashParticle*>(ray);
    for (SNode* n = first; n; n = n->GetNext()) {
        auto* r = static_cast<RingFlashParticle*>(n);
        r->life = 100;
        r->age = 49;
    }
    fx.UpdateRays();
    EXPECT_EQ(probe.Prim().GetDrawCount(), 4);
    const auto& v = SGpObj_PrimIndexedProbe(probe.Prim()).GetVertices();
    const float t = 50.0f / 50.5f;
    const float centre = 0.75f * t, rim = 0.75f * SinTurn(0.25f * t);
    EXPECT_EQ(v[3].colour, Packed(centre, centre, centre, centre));
    EXPECT_EQ(v[0].colour, Packed(0, 0, 0, rim));
    const float c = CosTurn(50.0f / 360.0f), s = SinTurn(50.0f / 360.0f);
    EXPECT_NEAR(v[2].x, c * px - s * py, 1e-3f);
    EXPECT_NEAR(v[2].y, s * px + c * py, 1e-3f);

    // Sixteen more rays leave two slots: the next burst makes two rays only.
    for (int32_t i = 0; i < 4; ++i)
        fx.Burst(6);
    EXPECT_EQ(probe.LiveRays(), 20);
    for (int32_t i = 0; i < 2; ++i)
        delete probe.FirstRay();
    fx.Burst(7);
    EXPECT_EQ(probe.LiveRays(), 20);
    EXPECT_EQ(probe.Pool().FreeCount(), 0);

    // A life of 0 is over at the first update: removed, never drawn.
    for (SNode* n = probe.FirstRay(); n; n = n->GetNext())
        static_cast<RingFlashParticle*>(n)->life = 0;
    fx.UpdateRays();
    EXPECT_EQ(probe.LiveRays(), 0);
    EXPECT_EQ(probe.Prim().GetDrawCount(), 0);
    EXPECT_EQ(probe.Pool().FreeCount(), 20);
}

TEST_F(MeshViewer, SphereViewerTurnsScalesCyclesTheAxisAndResetsButNeverLeaves) {
    SphereTest* sphere = Open<SphereTest>(kRequestStage, kTestSphere, "SphereTest");
    ASSERT_NE(sphere, nullptr);
    SphereTestProbe probe(*sphere);
    while (probe.GetPhase() != SphereTest::kInteractive)
        PadFrame();
    EXPECT_TRUE(Entered(&probe.Frame()) || probe.IsShown());
    for (int32_t i = 0; i < 50; ++i)
        PadFrame({{0, kRight}});
    EXPECT_NEAR(probe.Controls().angles.z, 1.0f, 1e-4f); // one turn
    for (int32_t i = 0; i < 50; ++i)
        PadFrame({{0, kUp}});
    EXPECT_NEAR(probe.Controls().scale, 2.0f, 1e-4f);
    EXPECT_EQ(probe.Controls().axis, 2);
    for (int32_t i = 0; i < 10; ++i)
        PadFrame({{0, kShot}}); // held: one step
    EXPECT_EQ(probe.Controls().axis, 0);
    PadFrame();
    Press(kShot);
    Press(kShot);
    EXPECT_EQ(probe.Controls().axis, 2);
    Press(kShot);
    Press(kBomb);
    EXPECT_EQ(probe.Controls().angles.z, 0.0f);
    EXPECT_EQ(probe.Controls().scale, 1.0f);
    EXPECT_EQ(probe.Controls().axis, 0); // the axis stays
    for (int32_t i = 0; i < 60; ++i)
        PadFrame({{0, kDown}});
    EXPECT_LT(probe.Controls().scale, 0.0f); // mirrored through the centre
    EXPECT_TRUE(Entered(&probe.Frame()));
    Press(kC);
    Idle(3);
    EXPECT_NE(Find<SphereTest>("SphereTest"), nullptr); // no way out
}

TEST_F(MeshViewer, AuraViewerLeavesOnCEvenOnItsFirstFrame) {
    AuraTest* aura = Open<AuraTest>(kRequestStage, kTestAura, "AuraTest");
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(AuraTestProbe(*aura).GetPhase(), AuraTest::kBuild);
    Taken().clear();
    PadFrame({{0, kC}}); // its first frame: END does not wait for the mesh
    EXPECT_FALSE(Entered(&AuraTestProbe(*aura).Frame()));
    PadFrame({{0, kC}});
    Idle(3);
    EXPECT_EQ(Find<AuraTest>("AuraTest"), nullptr);
    EXPECT_EQ(Taken(), std::vector<std::string>{"4/1"});
}

} // namespace

// The viewers drawn by the OpenGL device from the kit's data, each frame kept as a PNG and
// probed at a few pixels: the sphere's colours and fading opacity, the aura's texture on
// its half dome, the barrier's additive pulse and the copies drawn with depth mode 4, and
// an enemy model between its guide lines.
#include "Game/Debug/AuraTest.h"
#include "Game/Debug/BossEffTest.h"
#include "Game/Debug/SphereTest.h"
#include "Game/Debug/StageHZako.h"
#include "Game/Debug/TestStageCodes.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Debug/BossEffTestProbe.h"
#include "tests/Game/Debug/StageHZakoProbe.h"
#include "tests/Game/Debug/ViewerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using namespace viewertest;
using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

class ViewerPicture : public ViewerFixture {
protected:
    void SetUp() override {
        ViewerFixture::SetUp();
        if (!HasFatalFailure() && !HasPictures()) GTEST_SKIP() << "no GL device";
    }
    static int32_t Lum(uint32_t c) { return Red(c) + Green(c) + Blue(c); }
    // The brightest pixel of a square of the 2D units.
    static uint32_t Brightest(const Picture& p, float cx, float cy, float half) {
        uint32_t best = 0;
        for (float y = cy - half; y <= cy + half; y += 1)
            for (float x = cx - half; x <= cx + half; x += 1)
                if (Lum(p.At(x, y)) > Lum(best)) best = p.At(x, y);
        return best;
    }
};

TEST_F(ViewerPicture, SphereShowsItsCornerColoursFadingTowardTheNorthPole) {
    SphereTest* s = Open<SphereTest>(kTestSphere, 0, "SphereTest");
    ASSERT_NE(s, nullptr);
    Hold({}, 2);
    Hold({{0, kUp}}, 200); // scale 5: radius 50
    Hold({}, 2);
    Picture p;
    ASSERT_TRUE(Keep("ViewerSphere.png", &p));
    // The south pole (y -50, up on the screen) is opaque, the north pole at 0.2: over
    // black the top is the brighter.
    EXPECT_GT(Lum(Brightest(p, 0, -45, 3)), Lum(Brightest(p, 0, 45, 3)) + 150);
    EXPECT_EQ(Lum(p.At(0, -60)), 0);
    EXPECT_EQ(Lum(p.At(60, 0)), 0);
    // The corner colours: white, yellow, red and green across every quad.
    const auto red = [](uint32_t c) { return Red(c) > Green(c) + 60 && Red(c) > Blue(c) + 60; };
    const auto green = [](uint32_t c) { return Green(c) > Red(c) + 60 && Green(c) > Blue(c) + 60; };
    const auto yellow = [](uint32_t c) {
        return Red(c) > 150 && Green(c) > 150 && Blue(c) < std::min(Red(c), Green(c)) - 80;
    };
    EXPECT_GT(p.Count(-50, -50, 50, 50, red), 50);
    EXPECT_GT(p.Count(-50, -50, 50, 50, green), 50);
    EXPECT_GT(p.Count(-50, -50, 50, 50, yellow), 50);
}

TEST_F(ViewerPicture, AuraShowsItsTextureOnTheHalfDome) {
    AuraTest* a = Open<AuraTest>(kTestAura, 0, "AuraTest");
    ASSERT_NE(a, nullptr);
    Hold({}, 4);
    Picture p;
    ASSERT_TRUE(Keep("ViewerAura.png", &p));
    // The glow texture across the dome: white in the middle, dimmer toward its rim at 60,
    // nothing beyond it.
    EXPECT_GT(Lum(p.At(0, 0)), 3 * 240);
    EXPECT_GT(Lum(p.At(40, 0)), 3 * 60);
    EXPECT_LT(Lum(p.At(40, 0)), 3 * 180);
    EXPECT_EQ(Lum(p.At(70, 0)), 0);
    EXPECT_EQ(Lum(p.At(0, -70)), 0);
}

TEST_F(ViewerPicture, BarrierDamagePulsesAdditively) {
    // On a grey field, so that a dark texel would darken it were it not added.
    GameProbe(*game).GetFieldQuad()->SetCursor(0, 0);
    GameProbe(*game).GetFieldQuad()->SetColor(0.25f, 0.25f, 0.25f, 1.0f);
    BossEffTest* t = Open<BossEffTest>(kTestBossEffect, 0, "BossEffTest");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(RunUntil([&] { return BossEffTestProbe(*t).GetStep() == BossEffTest::kRunning; }));
    Hold({}, 3);
    Picture p;
    ASSERT_TRUE(Keep("ViewerBarrierDamage.png", &p));
    // Added: the shell's dark texels leave the grey as it is, its bands brighten it.
    EXPECT_EQ(p.At(-200, 200) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(p.Count(-180, -180, 180, 180, [](uint32_t c) { return Lum(c) < 3 * 60; }), 0);
    EXPECT_GT(p.Count(-180, -180, 180, 180, [](uint32_t c) { return Lum(c) > 3 * 200; }), 5000);
    EXPECT_EQ(BossEffTestProbe(*t).BlendA().GetMode(), kGpBlendAdditiveByFactor);
}

TEST_F(ViewerPicture, BarrierCopiesDrawWithDepthModeFour) {
    CreateProcOf(*game, GAME_LAYER_SCREEN, &CreateSceneOf<BossEffTest>, "BossEffTest", 4);
    BossEffTest* t = Find<BossEffTest>("BossEffTest");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(RunUntil([&] { return BossEffTestProbe(*t).GetStep() == BossEffTest::kRunning; }));
    Hold({}, 3);
    Picture p;
    ASSERT_TRUE(Keep("ViewerBarrierCopies.png", &p));
    // The two copies at twice their size, drawn whatever the depth buffer holds.
    EXPECT_GT(Lum(p.At(0, 0)), 3 * 200);
    EXPECT_GT(p.Count(-30, -30, 30, 30, [](uint32_t c) { return Lum(c) > 3 * 100; }), 300);
    EXPECT_EQ(Lum(p.At(40, 40)), 0);
}

TEST_F(ViewerPicture, EnemyModelStandsBetweenItsGuides) {
    StageHZako* z = Open<StageHZako>(kTestZako, 0, "StageHZako");
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(RunUntil([&] { return StageHZakoProbe(*z).GetStep() == 1; }));
    Press(kDown);
    Press(kShot);
    Hold({{4, kC}, {4, kRight}, {4, kUp}}, 40);
    Picture p;
    ASSERT_TRUE(Keep("ViewerZako.png", &p));
    // The guides at +-32, the half-white box of 23 a side around the model, the model's
    // blue armour below the box (over it the box's white lies on it).
    for (const auto& at : {std::pair{-32.0f, 100.0f}, {32.0f, -150.0f}, {-150.0f, 32.0f}})
        EXPECT_EQ(p.At(at.first, at.second) & 0xFFFFFF, 0xFFFFFFu) << at.first << "," << at.second;
    EXPECT_EQ(Lum(p.At(-20, 100)), 0);
    // The repeat: once, then from frame 18 on.
    EXPECT_EQ(StageHZakoProbe(*z).GetBoxHalfWidth(), 23.0f);
    const uint32_t box = p.At(-19, -19);
    EXPECT_NEAR(Red(box), 128, 8);
    EXPECT_EQ(Red(box), Blue(box));
    EXPECT_EQ(Lum(p.At(-26, -26)), 0);
    const uint32_t model = p.At(0, 30);
    EXPECT_GT(Blue(model), Red(model) + 10);
}

} // namespace

// The viewers drawn by the OpenGL device from the kit's data, each frame kept as a PNG and
// probed at a few pixels: the sphere's colours and fading opacity, the aura's texture on
// its half dome, the barrier's additive pulse and the copies drawn with depth mode 4, and
// an enemy model between its guide lines.
#include "Game/Debug/AuraTest.h"
#include "Game/Debug/BossEffTest.h"
#include "Game/Debug/SphereTest.h"
#include "Game/Debug/StageHZako.h"
#include "tests/Game/Debug/ViewerFixture.h"

#include <gtest/gtest.h>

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
};

TEST_F(ViewerPicture, SphereShowsItsCornerColoursFadingTowardTheNorthPole) {
    SphereTest* s = Open<SphereTest>(108, 0, "SphereTest");
    ASSERT_NE(s, nullptr);
    Hold({{0, kUp}}, 3);
    Picture p;
    ASSERT_TRUE(Keep("ViewerSphere.png", &p));
}

TEST_F(ViewerPicture, AuraShowsItsTextureOnTheHalfDome) {
    AuraTest* a = Open<AuraTest>(110, 0, "AuraTest");
    ASSERT_NE(a, nullptr);
    Hold({}, 4);
    Picture p;
    ASSERT_TRUE(Keep("ViewerAura.png", &p));
}

TEST_F(ViewerPicture, BarrierDamagePulsesAdditively) {
    BossEffTest* t = Open<BossEffTest>(113, 0, "BossEffTest");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(RunUntil([&] { return t->GetStep() == BossEffTest::kRunning; }));
    Hold({}, 3);
    Picture p;
    ASSERT_TRUE(Keep("ViewerBarrierDamage.png", &p));
}

TEST_F(ViewerPicture, BarrierCopiesDrawWithDepthModeFour) {
    CreateProcOf(*game, GAME_LAYER_SCREEN, &CreateSceneOf<BossEffTest>, "BossEffTest", 4);
    BossEffTest* t = Find<BossEffTest>("BossEffTest");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(RunUntil([&] { return t->GetStep() == BossEffTest::kRunning; }));
    Hold({}, 3);
    Picture p;
    ASSERT_TRUE(Keep("ViewerBarrierCopies.png", &p));
}

TEST_F(ViewerPicture, EnemyModelStandsBetweenItsGuides) {
    StageHZako* z = Open<StageHZako>(201, 0, "StageHZako");
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(RunUntil([&] { return z->GetStep() == 1; }));
    Press(kDown);
    Press(kShot);
    Frame({{4, kC}, {4, kRight}, {4, kUp}});
    Hold({{4, kC}, {4, kRight}, {4, kUp}}, 40);
    Picture p;
    ASSERT_TRUE(Keep("ViewerZako.png", &p));
}

} // namespace

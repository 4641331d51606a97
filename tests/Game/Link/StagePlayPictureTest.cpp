// Items and oni in the running Game on the kit's pictures, drawn by the OpenGL device: a
// burst thrown up in a fan from a test point homes on a stand-in player, who collects it,
// and once the spawner starts, waves of oni fly in from below and the sides after him.
// The frames are kept as PNGs beside the test program.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/StageResidents.h"
#include "Platform/Gfx/PlatD3D.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Link/ResidentsFixture.h"
#include "tests/Game/Stage/FieldPlayer.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using stagetest::FieldPlayer;
using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

// The blue limit is what shuts out white and pale pixels: 230, 180, 60 passes, while 255, 255, 255
// fails on its blue.
bool Gold(uint32_t c) {
    return Red(c) > 170 && Green(c) > 110 && Blue(c) < 120;
}
// The oni's red body (its eyes are yellow, its horns pale).
bool OniRed(uint32_t c) {
    // Red is measured against the other channels, not just by level, so yellow drops out: 230,
    // 200, 40 fails because 230 is not above 200 + 50, while 180, 40, 50 passes.
    return Red(c) > 110 && Red(c) > Green(c) + 50 && Red(c) > Blue(c) + 30;
}

class StagePlayPicture : public linktest::ResidentsOn<gametest::DrawFixture> {
protected:
    void SetUp() override {
        std::string error;
        m_gl = testhost::SharedGlDevice(480, 640, &error);
        // The skip returns from SetUp here with m_gl still null, which is how TearDown knows that
        // the base was never set up.
        if (!m_gl) GTEST_SKIP() << "no GL device: " << error;
        using namespace plat;
        D3DPRESENT_PARAMETERS pp{};
        m_gl->Reset(&pp);
        // Set after the Reset, since in Direct3D a reset puts texture stage states back to their
        // defaults.
        m_gl->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        m_gl->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        m_gl->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        UseDevice(m_gl);
        InstallImageResource();
        ResidentsOn::SetUp();
        rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
        BuildPlayScreenSprites();
        LoadKitImage(&ImgItem, "common/item");
        LoadKitImage(&ImgOni, "common/oni");
        game->GetSettings()->gameMode = 0;
        game->GetSettings()->seVolume = 100;
        game->GetPlayState()->playMode = kPlayModeNormal;
    }
    void BeforeStart() override {
        stagetest::RecordEffectSounds();
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &stagetest::MakeFieldPlayer);
    }
    void TearDown() override {
        if (!m_gl) return; // skipped before anything was set up
        // These pointers are set outside the fixture and would outlive its resources, so they are
        // cleared before the base tears down.
        ImgItem = ImgOni = nullptr;
        ResidentsOn::TearDown();
        GpSetImageTextureFn(nullptr);
    }
    // Writes the texture list under the test's Data folder, then creates the resource by its
    // backslash path: "common/item" is asked for as "\common\item". Returns void because the
    // ASSERT macros need it; a failure leaves only this helper, not SetUp.
    void LoadKitImage(SRsc** slot, const char* list) {
        ASSERT_EQ(WriteStandInTextureList(dir.Path() + "/Data", list, {{256, 256, false}}), 0);
        std::string name = "\\" + std::string(list);
        std::replace(name.begin(), name.end(), '/', '\\');
        *slot = rsc.Create(0, kRscTagImage, name.c_str(), 0, 0, 0, 0);
        ASSERT_NE(*slot, nullptr);
        // Loading finishes over later frames, so they are run until it does, with a limit of 20 so
        // that a failed load ends in the assert below.
        for (int32_t i = 0; i < 20 && (*slot)->GetState() != RSC_LOADED; ++i)
            Frame();
        ASSERT_EQ((*slot)->GetState(), RSC_LOADED) << list;
    }
    FieldPlayer* Join(float x, float y) {
        FieldPlayer* p = stagetest::JoinFieldPlayer(*game, 0, x, y);
        Frame();
        return p;
    }
    void Render(Picture* p) {
        DrawFrame();
        ASSERT_TRUE(testhost::RenderList(m_gl, list, 0xFF000000u, p));
    }
    // The casts are unchecked, so T must be the type that really lives in the group. The result is
    // a snapshot in list order, and its pointers hold only while those objects live.
    template <class T> std::vector<T*> Live(int32_t group) {
        std::vector<T*> out;
        for (SNode* n = HitMan::GroupList(group)->GetHead(); n; n = n->GetNext())
            out.push_back(static_cast<T*>(static_cast<HitCircle*>(n)));
        return out;
    }

    plat::Device* m_gl = nullptr;
};

TEST_F(StagePlayPicture, ABurstFansUpAndHomesOnItsOwnerWhoCollectsIt) {
    FieldPlayer* player = Join(0, 220);
    ItemMan& items = *GetItemMan();
    const uint32_t score0 = game->GetPlayRecord(0)->score;
    items.DropItems(SVec4(0, -60, 0), player, Item::kOwned, 24);
    ASSERT_EQ(Live<Item>(ItemMan::kGroup).size(), 24u);

    Picture fan;
    for (int32_t i = 0; i < 7; ++i)
        Frame();
    Render(&fan);
    EXPECT_TRUE(fan.Keep("ItemsThrownPicture.png"));
    // Thrown up the screen from the drop point, spread sideways; nothing below it yet.
    float left = 240, right = -240;
    int32_t drawn = 0;
    for (const Item* item : Live<Item>(ItemMan::kGroup)) {
        EXPECT_LT(item->position.y, -100.0f);
        left = std::min(left, item->position.x);
        right = std::max(right, item->position.x);
        const float x = item->position.x, y = item->position.y;
        // An item counts as drawn when the box of 8 by 8 units round its centre holds more than 6
        // gold pixels.
        drawn += fan.Count(x - 4, y - 4, x + 4, y + 4, Gold) > 6 ? 1 : 0;
    }
    EXPECT_GT(right - left, 40.0f);
    EXPECT_EQ(drawn, 24);
    EXPECT_GT(fan.Count(-240, -320, 240, -80, Gold), 24 * 60);
    EXPECT_EQ(fan.Count(-240, -40, 240, 320, Gold), 0);

    // Homing, slowly at first: every item on its way down past the drop point, none taken.
    auto past = [&] {
        for (const Item* item : Live<Item>(ItemMan::kGroup))
            if (item->position.y < -40.0f) return false;
        // An empty group also gives true, which is why the count of 24 is asserted again after the
        // loop.
        return true;
    };
    // Stops on the first frame that has them all past, to catch the picture before the player
    // takes one.
    for (int32_t i = 0; i < 90 && !past(); ++i)
        Frame();
    ASSERT_TRUE(past());
    ASSERT_EQ(Live<Item>(ItemMan::kGroup).size(), 24u);
    Picture homing;
    Render(&homing);
    EXPECT_TRUE(homing.Keep("ItemsHomingPicture.png"));
    EXPECT_GT(homing.Count(-240, -60, 240, 210, Gold), 24 * 60);
    EXPECT_EQ(homing.Count(-240, -320, 240, -80, Gold), 0);

    for (int32_t i = 0; i < 120 && !Live<Item>(ItemMan::kGroup).empty(); ++i)
        Frame();
    EXPECT_TRUE(Live<Item>(ItemMan::kGroup).empty());
    const PlayerStatus& s = *player->GetStatus();
    EXPECT_EQ(s.itemsHeld, 24);
    // The first item adds 10 and the 23 after it 10 each, 240 in all.
    EXPECT_EQ(s.itemValue, 10 + 23 * 10);
    // 10 + 20 + ... + 240 points, in tens.
    EXPECT_EQ(game->GetPlayRecord(0)->score - score0, (10 + 240) * 24 / 2 / 10u);
    EXPECT_EQ(player->popups.size(), 24u);
    EXPECT_EQ(stagetest::Plays(kSeItemPickUp), 24);
}

TEST_F(StagePlayPicture, OniWavesFlyInFromTheEdgesAfterThePlayer) {
    FieldPlayer* player = Join(0, 200);
    OniMan& oni = *GetOniMan();
    oni.SetState(OniMan::kRunning);
    EXPECT_EQ(stagetest::Plays(kSeOniLoop), 1);
    Frame();
    std::vector<Oni*> wave = Live<Oni>(OniMan::kGroup);
    ASSERT_EQ(wave.size(), 4u);
    std::vector<float> start;
    for (const Oni* o : wave) {
        const SVec4& q = o->position;
        // The field is 480 by 640 about the origin, so beyond 320 is below it and beyond 240 is
        // off a side.
        EXPECT_TRUE(q.y > 320.0f || std::fabs(q.x) > 240.0f) << q.x << "," << q.y;
        start.push_back(std::hypot(q.x - 0.0f, q.y - 200.0f));
    }

    Picture chase;
    for (int32_t i = 0; i < 100; ++i)
        Frame();
    Render(&chase);
    EXPECT_TRUE(chase.Keep("OniChasePicture.png"));
    // The same pointers in the same order: none has gone or joined, so wave[i] still pairs with
    // start[i].
    ASSERT_EQ(Live<Oni>(OniMan::kGroup), wave);
    int32_t shown = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const SVec4& q = wave[i]->position;
        SCOPED_TRACE(testing::Message() << "oni " << i << " at " << q.x << "," << q.y);
        EXPECT_LT(std::hypot(q.x, q.y - 200.0f), start[i] - 150.0f);
        // Within 16 units of an edge (240 - 16, 320 - 16) the probe box may not hold a whole body,
        // so that oni is left out.
        if (std::fabs(q.x) > 224.0f || std::fabs(q.y) > 304.0f) continue; // at the edge yet
        EXPECT_GT(chase.Count(q.x - 8, q.y - 8, q.x + 8, q.y + 8, OniRed), 60);
        ++shown;
    }
    // Keeps the loop from passing with every oni skipped.
    EXPECT_GE(shown, 2);

    // The next wave joins the first; a player going down stops the spawner and its oni.
    for (int32_t i = 0; i < 160; ++i)
        Frame();
    // Four from the first wave and six more, 261 frames after the start.
    EXPECT_EQ(Live<Oni>(OniMan::kGroup).size(), 10u);
    player->GetStatus()->state = PlayerStatus::kGameOver;
    // No frame is run after this, so the oni must go within the call itself.
    oni.SetState(OniMan::kStopped);
    EXPECT_TRUE(Live<Oni>(OniMan::kGroup).empty());
    EXPECT_EQ(stagetest::SoundLog().back(), "stop 117 1");
}

} // namespace

// The stage boss's barrier drawn on the OpenGL device from the kit's stand-in models and
// pictures, round a test owner turned as the stage boss stands: the formed shell with
// some of its pieces lit inside its rings (and the order of what it enters), the impact
// shell and the sparkles of an absorb, the shards flying apart at the last break, and the
// defeat's glow disc, light rays and flash quad. The frames are kept as PNGs.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "tests/Game/Boss/BarrierFixture.h"
#include "tests/Game/Boss/BossBarrierProbe.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Game/Link/ResidentsFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using bosstest::BarrierOwner;

// The stage boss's own placement: turned 125 degrees about x, above the field's centre.
class PictureOwner : public BarrierOwner {
public:
    void OnInitEnd(int32_t arg) override {
        BarrierOwner::OnInitEnd(arg);
        Place();
    }
    void OnMainPre(int32_t) override { Place(); }
    void Place() { GetTransform()->LoadPreset(1).RotateX(0.34722f).SetTranslation(0, -60, 0); }
};

// The picture fixture with every subsystem and resident, as in play.
class BarrierPicture : public linktest::ResidentsOn<efxtest::PictureFixture> {
protected:
    void SetUp() override {
        std::string error;
        if (!testhost::SharedGlDevice(kWidth, kHeight, &error))
            GTEST_SKIP() << "no GL device: " << error;
        ResidentsOn::SetUp();
        BuildPlayScreenSprites();
        struct Texture {
            SRsc** slot;
            const char* name;
            uint32_t w, h;
        };
        const Texture kitTextures[] = {
            {&ImgBx200, "Common/k3_bx200", 256, 256},
            {&ImgBarrierDamage, "Common/barrier_damage", 256, 256},
            {&ImgRingA, "Common/ring_a", 256, 256},
            {&ImgRingB, "Common/ring_b", 256, 256},
            {&ImgShockwaveA, "common/shockwave_a", 256, 256},
            {&ImgShockwaveC3, "common/shockwave_c3", 256, 256},
            {&ImgEff02, "common/eff_02", 128, 64},
            {&ImgEff08, "common/eff_08", 256, 32},
            {&ImgBsPrtcl, "common/bs_prtcl", 32, 32},
            {&ImgEff03, "common/eff_03", 32, 32},
            {&ImgEff00, "common/eff_00", 64, 64},
            {&ImgEff09, "common/eff_09", 16, 64},
            {&ImgEngra1, "common/engra1", 128, 128},
        };
        for (const Texture& t : kitTextures)
            ASSERT_TRUE(textures.Load(device, t.slot, t.name, t.w, t.h)) << t.name;
        models = std::make_unique<bosstest::BarrierModels>();
        AddPresenter();
        game->GetPlayState()->talkScriptsOn = 0;
        owner = new PictureOwner;
        ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, owner, 1), 0);
        Frame();
    }
    void TearDown() override {
        if (!device) return;
        ResidentsOn::TearDown();
        models.reset();
    }
    void Run(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            Render();
    }
    // Brightness round the owner at radius r, at n even steps of angle.
    std::vector<int32_t> Around(float r, int32_t n) const {
        std::vector<int32_t> out;
        for (int32_t k = 0; k < n; ++k) {
            const float a = 6.2831855f * float(k) / float(n);
            out.push_back(Bright(picture.At(r * std::cos(a), -60.0f + r * std::sin(a))));
        }
        return out;
    }

    std::unique_ptr<bosstest::BarrierModels> models;
    PictureOwner* owner = nullptr; // owned by the kernel's tree
};

TEST_F(BarrierPicture, TheFormedShellRipplesInsideItsRingsThenAnAbsorbFlaresTheImpactShell) {
    BossBarrier* b = owner->barrier;
    Run(360);
    ASSERT_EQ(BossBarrierProbe(*b).GetState(), BossBarrier::kStanding);
    EXPECT_TRUE(picture.Keep("barrier_standing.png"));
    // What the barrier entered at its priority after the priority's state set, in order:
    // the rings between the additive blend with the less-or-equal depth mode and the
    // priority's own depth, the shell, the priority's own blend, then the (empty) rays
    // between their packets. The effect manager's entries follow.
    SGpObj* ownDepth = game->GetDrawState(19)->GetPacket(kGpSlotDepth);
    SGpObj* ownBlend = game->GetDrawState(19)->GetPacket(kGpSlotBlend);
    auto* ringA = dynamic_cast<SRsc_Image*>(ImgRingA)->GetTexture(0);
    auto* ringB = dynamic_cast<SRsc_Image*>(ImgRingB)->GetTexture(0);
    const std::vector<SGpObj*> bucket = list.Bucket(19);
    ASSERT_GE(bucket.size(), 18u);
    EXPECT_EQ(bucket[0], game->GetDrawState(19));
    const std::vector<SGpObj*> packets = {GetBlendPacket(kGpBlendAdditive),
                                          GetZModePacket(kGpDepthLessEqualNoWrite),
                                          ringA,
                                          nullptr,
                                          nullptr,
                                          ringB,
                                          nullptr,
                                          ownDepth,
                                          nullptr,
                                          ownBlend,
                                          GetZModePacket(kGpDepthLessEqualNoWrite),
                                          GetBlendPacket(kGpBlendAdditive),
                                          nullptr,
                                          &BossBarrierProbe(*b).GetRayTriangles(),
                                          GetTransformPacket(1),
                                          ownBlend,
                                          ownDepth};
    for (size_t i = 0; i < packets.size(); ++i) {
        SCOPED_TRACE(i);
        SGpObj* entry = bucket[i + 1];
        if (packets[i])
            EXPECT_EQ(entry, packets[i]);
        else
            EXPECT_TRUE(dynamic_cast<SGpFrame*>(entry) || dynamic_cast<SGpObj_World*>(entry));
    }
    EXPECT_EQ(BossBarrierProbe(*b).GetRayTriangles().GetDrawCount(), 0);
    // Inside the shell some wedges are lit and some dark: the ripple.
    const std::vector<int32_t> shell = Around(40.0f, 42);
    const auto [lo, hi] = std::minmax_element(shell.begin(), shell.end());
    EXPECT_GT(*hi, 150);
    EXPECT_GT(*hi - *lo, 120);
    // The rings stand outside the shell, left and right of it.
    for (float side : {-1.0f, 1.0f}) {
        int32_t ring = 0;
        for (float x = 115.0f; x < 150.0f; x += 1.0f)
            ring = std::max(ring, Bright(picture.At(side * x, -60.0f)));
        EXPECT_GT(ring, 250) << side;
    }

    b->SetState(BossBarrier::kAbsorbing);
    Run(6);
    EXPECT_TRUE(picture.Keep("barrier_absorb.png"));
    EXPECT_TRUE(BossBarrierProbe(*b).IsImpactDrawn());
    // The impact shell covers the boss evenly: bright all round.
    const std::vector<int32_t> impact = Around(40.0f, 12);
    EXPECT_GT(*std::min_element(impact.begin(), impact.end()), 60);

    // After the absorb, the last break: the impact shell's shards fly apart as it fades.
    Run(125);
    b->SetState(BossBarrier::kBreaking);
    Run(24);
    EXPECT_TRUE(picture.Keep("barrier_break.png"));
    EXPECT_TRUE(BossBarrierProbe(*b).IsImpactDrawn());
    const std::vector<int32_t> burst = Around(150.0f, 90);
    EXPECT_GT(*std::max_element(burst.begin(), burst.end()), 200);
}

TEST_F(BarrierPicture, TheDefeatGathersAGlowDiscRaysAndAFlashQuadOnTheBoss) {
    BossBarrier* b = owner->barrier;
    Run(330);
    b->SetState(BossBarrier::kDefeat);
    // Frame 70 of the second sub-step: the disc has grown, the rays and the quad are out.
    Run(120 + 70);
    ASSERT_EQ(BossBarrierProbe(*b).GetSubStep(), 1);
    ASSERT_TRUE(BossBarrierProbe(*b).IsGlowShown());
    ASSERT_TRUE(BossBarrierProbe(*b).IsQuadShown());
    EXPECT_TRUE(picture.Keep("barrier_defeat.png"));
    // The disc glows white at the boss and the quad stretches across it.
    EXPECT_GT(Bright(picture.At(0, -60)), 600);
    EXPECT_GT(Bright(picture.At(60, -60)), 300);
    EXPECT_GT(Bright(picture.At(-60, -60)), 300);
    // Its rays reach far beyond the disc and the quad somewhere round it.
    const std::vector<int32_t> far = Around(200.0f, 180);
    EXPECT_GT(*std::max_element(far.begin(), far.end()), 150);
}

} // namespace

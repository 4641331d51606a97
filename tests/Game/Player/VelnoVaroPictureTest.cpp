// VARO's familiar on the OpenGL device with the kit's models and pictures: NEFA mid-summon
// (the summoning rings, the ring model, the beams and sparks rising round her) and NEFA
// striking a stub enemy that drifts across the field (her blades, her body trail and the
// burst of each hit). Probed, each frame kept as a PNG beside the test program.
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Player/VaroFamiliarFixture.h"
#include "tests/Game/Player/VaroPictureFixture.h"
#include "tests/Game/Player/VelnoVaroProbe.h"

#include <gtest/gtest.h>

#include <string>

using namespace playertest;
using namespace varotest;
using testhost::Blue;
using testhost::Green;
using testhost::Red;

namespace {

class VelnoVaroPicture : public VaroPictureFixture<VaroFamiliarFixture> {
protected:
    void SetUp() override {
        VaroPictureFixture::SetUp();
        // The blades and the trail take their samples while the list is drawn.
        DrawEveryFrame(true);
    }
    void TearDown() override {
        VaroPictureFixture::TearDown();
        MdlEff06 = nullptr;
    }
    void LoadKit() override {
        Model(&ship, "common/varo_data/k3_pva00", 0.4);
        Model(&nefa1, "common/varo_data/k3_nefa1", 0.5);
        Model(&nefa2, "common/varo_data/k3_nefa2", 0.5);
        Model(&ring, "common/eff_06", 1.0);
        MdlVaro = &ship;
        MdlNefa1 = &nefa1;
        MdlNefa2 = &nefa2;
        MdlEff06 = &ring;
        struct Picture {
            SRsc** slot;
            const char* list;
            int32_t w, h;
        };
        const Picture pictures[] = {
            {&ImgVaro, "common/varo_data/k3_pva00", 256, 256},
            {&ImgNefa1, "common/varo_data/k3_nefa1", 256, 256},
            {&ImgNefa2B, "common/varo_data/k3_nefa2b", 256, 256},
            {&ImgVaroT05, "common/varo_data/k3_pva_t05", 64, 64},
            {&ImgVaroT06, "common/varo_data/k3_pva_t06", 32, 32},
            {&ImgVaroT07, "common/varo_data/k3_pva_t07", 32, 32},
            {&ImgEff00, "common/eff_00", 64, 64},
            {&ImgEff01, "common/eff_01", 16, 16},
            {&ImgEff03, "common/eff_03", 32, 32},
            {&ImgEff06, "common/eff_06", 256, 256},
            {&ImgEfx, "common/efx", 256, 256},
        };
        for (const Picture& p : pictures)
            ASSERT_TRUE(textures.Load(gl, p.slot, p.list, p.w, p.h)) << p.list;
    }
    // VARO of the variant at (x, y), turned towards the viewer as his entry leaves him.
    VelnoVaro* Summoner(int32_t variant, float x, float y) {
        VelnoVaro* v = Familiar(variant);
        const float* turn = player->GetRotation();
        player->GetFrame()->GetMatrix()->LoadPreset(1).PreRotateXYZ(turn[0], turn[1], 0.0f);
        Pos(player)[0] = x;
        Pos(player)[1] = y;
        player->SetVisible(1);
        Srand(5);
        return v;
    }
    static int32_t Bright(uint32_t c) { return Red(c) + Green(c) + Blue(c); }
    template <class Pred> int32_t CountIn(float x0, float y0, float x1, float y1, Pred pred) const {
        int32_t n = 0;
        for (float y = y0; y <= y1; y += 1)
            for (float x = x0; x <= x1; x += 1)
                n += pred(picture.At(x, y));
        return n;
    }

    SRsc_Model_Ex ship, nefa1, nefa2, ring;
};

TEST_F(VelnoVaroPicture, MidSummonRingsBeamsAndSparksRiseRoundHer) {
    VelnoVaro* v = Summoner(1, 0.0f, 160.0f);
    v->Command(VelnoVaro::kSummon, 0);
    Step(27);
    Render("nefa_summon.png");
    // The summoning rings round the anchor, the ring model below it, beams above.
    const auto lit = [](uint32_t c) { return Bright(c) > 150; };
    EXPECT_GT(CountIn(-60, 100, 60, 220, lit), 1500);
    const auto blue = [](uint32_t c) { return Blue(c) > 150 && Blue(c) > Red(c) + 60; };
    EXPECT_GT(CountIn(-90, -40, 90, 200, blue), 40);
}

TEST_F(VelnoVaroPicture, StrikingAStubEnemyWithBladesTrailAndHits) {
    for (int32_t variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        VelnoVaro* v = Summoner(variant, 0.0f, 200.0f);
        v->Command(VelnoVaro::kSummon, 0);
        Step(VelnoVaro::kSummonFrames + 1);
        HitCircle* e = Enemy(-120.0f, 40.0f, 16.0f);
        float* at = shots.PositionOf(e);
        host.RunFrames(1);
        HitCircle* own = VelnoVaroProbe(*v).GetHitCircle();
        for (int32_t f = 0; f < 60; ++f) {
            // The enemy drifts right; the familiar follows it and strikes it.
            at[0] += 3.0f;
            ++game->GetPlayState()->stageFrame;
            if (VelnoVaroProbe(*v).GetPhase() == VelnoVaro::kStrike && f % 5 == 0) {
                own->SetPartner(e);
                v->HandleUser(HitCircle::kEventContact, EventArg(own));
            }
            Step();
        }
        ASSERT_EQ(VelnoVaroProbe(*v).GetPhase(), VelnoVaro::kStrike);
        Render(variant ? "nefa1_strike.png" : "nefa2_strike.png");
        const SVec4& p = VelnoVaroProbe(*v).GetPosition();
        // Her figure round her position, and her trail behind her to the left.
        const auto lit = [](uint32_t c) { return Bright(c) > 120; };
        EXPECT_GT(CountIn(p.x - 30, p.y - 40, p.x + 30, p.y + 40, lit), 400);
        EXPECT_GT(CountIn(p.x - 150, p.y - 30, p.x - 40, p.y + 40, lit), 100);
        // Variant 0's two blue blades beside her; variant 1's hit stars and blue-white
        // sparks round the strike.
        const auto blade = [](uint32_t c) { return Blue(c) > 90 && Blue(c) > Red(c) + 50; };
        if (variant == 0) {
            EXPECT_GT(CountIn(p.x - 50, p.y - 60, p.x - 12, p.y + 30, blade), 30);
            EXPECT_GT(CountIn(p.x + 12, p.y - 60, p.x + 50, p.y + 30, blade), 30);
        } else {
            const auto star = [](uint32_t c) { return Bright(c) > 450; };
            EXPECT_GT(CountIn(p.x - 150, p.y - 150, p.x + 150, p.y - 45, star), 40);
        }
        e->SetDisabled(1);
        game->KillPlayer(0);
        host.RunFrames(3);
    }
}

} // namespace

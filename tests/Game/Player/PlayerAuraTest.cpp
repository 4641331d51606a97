// The multiplier aura: its colour and brightness by level, the slow fall, the 88-frame
// light cycle, the shell's geometry and pulse, its size by character and its drawing.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "tests/Game/Player/PlayerAuraProbe.h"
#include "tests/Game/Player/SubProcFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <algorithm>
#include <cmath>

using namespace playertest;

namespace {

class PlayerAuraTest : public SubProcFixture {
protected:
    PlayerAura* AuraOf(Player* p) { return Sub<PlayerAura>(p, "PlayerAura"); }
    // The colour the mesh's vertices carry, as floats.
    static void Unpack(uint32_t c, float out[4]) {
        out[0] = float((c >> 16) & 255) / 255.0f;
        out[1] = float((c >> 8) & 255) / 255.0f;
        out[2] = float(c & 255) / 255.0f;
        out[3] = float(c >> 24) / 255.0f;
    }
};

TEST_F(PlayerAuraTest, LevelColourAndPulseHaveTheirKnownValues) {
    float c[3];
    PlayerAura::LevelColour(0, c);
    EXPECT_EQ(c[0], 40.0f);
    EXPECT_EQ(c[1], 255.0f);
    EXPECT_EQ(c[2], 40.0f);
    PlayerAura::LevelColour(2048, c);
    EXPECT_EQ(c[0], 255.0f);
    EXPECT_EQ(c[1], 0.0f);
    EXPECT_EQ(c[2], 0.0f);
    PlayerAura::LevelColour(1000, c); // quotients truncate
    EXPECT_EQ(c[0], 144.0f);
    EXPECT_EQ(c[1], 131.0f);
    EXPECT_EQ(c[2], 21.0f);
    EXPECT_EQ(PlayerAura::PulseOpacity(254, 0), 254);
    EXPECT_EQ(PlayerAura::PulseOpacity(254, 16384), 0);
    EXPECT_EQ(PlayerAura::PulseOpacity(254, 32768), 254); // half a turn starts it again
    EXPECT_EQ(PlayerAura::PulseOpacity(254, 8192), int32_t(254.0f * (1.0f - std::sqrt(0.5f))));
}

TEST_F(PlayerAuraTest, BrightnessSettlesByLevelAndFallsSlowly) {
    TestCharacter* p = Make(0);
    PlayerAura* aura = AuraOf(p);
    ASSERT_NE(aura, nullptr);
    p->GetStatus()->multiplier = 0;
    Step(10);
    EXPECT_EQ(PlayerAuraProbe(*aura).GetBrightness(), 80);
    EXPECT_EQ(PlayerAuraProbe(*aura).GetLevel(), 0);
    // Up: the level at once, the brightness 20 a frame to 255.
    p->GetStatus()->multiplier = 8;
    Step();
    EXPECT_EQ(PlayerAuraProbe(*aura).GetLevel(), 2048);
    EXPECT_EQ(PlayerAuraProbe(*aura).GetBrightness(), 100);
    Step(8);
    EXPECT_EQ(PlayerAuraProbe(*aura).GetBrightness(), 255);
    // Down: 32 a frame, 64 frames from 8 to 0.
    p->GetStatus()->multiplier = 0;
    Step(63);
    EXPECT_EQ(PlayerAuraProbe(*aura).GetLevel(), 32);
    Step();
    EXPECT_EQ(PlayerAuraProbe(*aura).GetLevel(), 0);
    Step(10);
    EXPECT_EQ(PlayerAuraProbe(*aura).GetBrightness(), 80);
}

TEST_F(PlayerAuraTest, TheShellHasItsRingsPolesColourAndRepeatingBands) {
    TestCharacter* p = Make(0);
    PlayerAura* aura = AuraOf(p);
    p->GetStatus()->multiplier = 8;
    Step(20);
    SGpObj_PrimDT& mesh = *PlayerAuraProbe(*aura).GetMesh();
    ASSERT_EQ(mesh.GetVertexCount(), 180);
    const std::vector<SGpVertexDT>& v = SGpObj_PrimIndexedProbe(mesh).GetVertices();
    // Strip i - 1 holds ring i at the even vertices and the row above at the odd ones.
    for (int32_t j = 0; j < 9; ++j) {
        const SGpVertexDT& top = v[2 * j + 1];
        EXPECT_EQ(top.x, 0.0f);
        EXPECT_EQ(top.y, -60.0f);
        const SGpVertexDT& bottom = v[9 * 18 + 2 * j];
        EXPECT_EQ(bottom.y, 60.0f);
        EXPECT_EQ(bottom.v, 1.0f);
        const SGpVertexDT& ring5 = v[4 * 18 + 2 * j];
        EXPECT_NEAR(ring5.y, 0.0f, 1e-4f);
        EXPECT_NEAR(std::hypot(ring5.x, ring5.z), 60.0f, 1e-3f) << j;
        EXPECT_FLOAT_EQ(ring5.u, float(j) / 8.0f);
        EXPECT_FLOAT_EQ(ring5.v, 0.5f);
    }
    // Red at level 8, at 255 / 256 of full.
    float c[4];
    Unpack(v[0].colour, c);
    EXPECT_NEAR(c[0], 255.0f * 255.0f / 65536.0f, 0.01f);
    EXPECT_EQ(c[1], 0.0f);
    // The bands: the same opacities 88 frames on, others in between.
    std::vector<uint32_t> before(180), mid(180), after(180);
    for (int32_t i = 0; i < 180; ++i)
        before[size_t(i)] = v[i].colour;
    Step(44);
    for (int32_t i = 0; i < 180; ++i)
        mid[size_t(i)] = v[i].colour;
    Step(44);
    for (int32_t i = 0; i < 180; ++i)
        after[size_t(i)] = v[i].colour;
    EXPECT_EQ(before, after);
    EXPECT_NE(before, mid);
}

TEST_F(PlayerAuraTest, CharacterOneHasALargerAuraDrawnAdditiveAndRestored) {
    TestCharacter* one = Make(0, 2); // factory 2: character 1
    TestCharacter* zero = Make(1);
    EXPECT_FLOAT_EQ(PlayerAuraProbe(*AuraOf(one)).GetScale(), 1.2f);
    EXPECT_FLOAT_EQ(PlayerAuraProbe(*AuraOf(zero)).GetScale(), 1.0f);
    Pos(one)[0] = 50.0f;
    DrawStep(2);
    // Priority 12: additive, depth tested, not written; the frame; the priority's own states.
    const std::vector<SGpObj*> entries = list.Bucket(kPrioFieldDepth);
    SGpObj_StateSet* own = game->GetDrawState(kPrioFieldDepth);
    const std::vector<SGpObj*> expected = {
        GetBlendPacket(kGpBlendAdditive), GetZModePacket(kGpDepthLessEqualNoWrite),
        PlayerAuraProbe(*AuraOf(one)).GetFrame(), own->GetPacket(kGpSlotDepth),
        own->GetPacket(kGpSlotBlend)};
    const auto at =
        std::find(entries.begin(), entries.end(), PlayerAuraProbe(*AuraOf(one)).GetFrame());
    ASSERT_NE(at, entries.end());
    ASSERT_GE(at - entries.begin(), 2);
    ASSERT_GE(entries.end() - at, 3);
    EXPECT_EQ(std::vector<SGpObj*>(at - 2, at + 3), expected);
    SMatrix* m = PlayerAuraProbe(*AuraOf(one)).GetFrame()->GetMatrix();
    EXPECT_FLOAT_EQ(m->m[3][0], 50.0f);
    // Scaled by 1.2 and turned upside down about x.
    EXPECT_NEAR(std::hypot(m->m[1][0], m->m[1][1], m->m[1][2]), 1.2f, 1e-5f);
    EXPECT_LT(m->m[1][1], 0.0f);
}

TEST_F(PlayerAuraTest, WithoutAParentOrATextureItNeverDraws) {
    auto orphan = std::make_unique<PlayerAura>();
    orphan->HandleInit(0);
    EXPECT_EQ(PlayerAuraProbe(*orphan).GetStep(), -1);
    orphan->HandleMain(0);
    orphan->HandleMain(0);
    orphan->HandleDraw(0);
    EXPECT_TRUE(list.entries.empty());

    ImgEngra1 = nullptr;
    TestCharacter* p = Make(0);
    DrawStep(3);
    EXPECT_FALSE(Entered(kPrioFieldDepth, PlayerAuraProbe(*AuraOf(p)).GetFrame()));
    ImgEngra1 = MakeImage(); // loaded late: it shows from then on
    DrawStep(2);
    EXPECT_TRUE(Entered(kPrioFieldDepth, PlayerAuraProbe(*AuraOf(p)).GetFrame()));
}

} // namespace

// The mid-boss's finale in a stage play on the kit's Data folder: a mid-boss left to time
// out escapes, is destroyed, and its finale charges, collapses, flashes and blasts over
// the field (drawn by the OpenGL device when there is one; the frames are kept as PNGs);
// the body is finished and the stage goes on to its second half.
#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss11Finale.h"
#include "tests/Game/Boss/Boss11FinaleProbe.h"
#include "tests/Game/Boss/Boss11Probe.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <cmath>
#include <string>

namespace {

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

int32_t Light(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

class Boss11FinalePlay : public stagetest::StagePlayFixture {
protected:
    // The mid-boss while it lives (a killed process is not found by name).
    static Boss11* MidBoss(Stage01* stage) {
        return dynamic_cast<Boss11*>(stage->FindProc("Boss"));
    }
    // Frames until the finale has run step s of state (at most limit).
    void RunFinaleTo(Boss11Finale* f, int32_t state, int32_t s, int32_t limit = 2000) {
        for (int32_t i = 0; i < limit && !(Boss11FinaleProbe(*f).GetState() == state &&
                                           Boss11FinaleProbe(*f).GetStep() == s);
             ++i)
            Step();
        ASSERT_EQ(Boss11FinaleProbe(*f).GetState(), state);
        ASSERT_EQ(Boss11FinaleProbe(*f).GetStep(), s);
    }
    // A picture of the frame after the finale's next update, kept under name.
    bool Shot(Picture* p, const char* name) {
        if (!HasPictures()) {
            Step();
            return false;
        }
        EXPECT_TRUE(Render(p));
        EXPECT_TRUE(p->Keep(name));
        return true;
    }
    // Mean brightness (0..765) of a box about a field point.
    static int32_t MeanLight(const Picture& p, float x, float y, float half) {
        int32_t sum = 0, n = 0;
        for (float v = y - half; v <= y + half; v += 2.0f)
            for (float u = x - half; u <= x + half; u += 2.0f, ++n)
                sum += Light(p.At(u, v));
        return sum / n;
    }
    // Fire-coloured pixels (bright, red above blue) within [r0, r1) of a point.
    static int32_t FireInRing(const Picture& p, float x, float y, float r0, float r1) {
        int32_t n = 0;
        for (float v = -r1; v < r1; v += 2.0f)
            for (float u = -r1; u < r1; u += 2.0f) {
                const float d = std::sqrt(u * u + v * v);
                if (d < r0 || d >= r1 || std::fabs(x + u) > 238 || std::fabs(y + v) > 318) continue;
                const uint32_t c = p.At(x + u, y + v);
                n += Red(c) > 200 && Red(c) > Blue(c) + 20 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(Boss11FinalePlay, ATimedOutMidBossEndsThroughItsFinaleAndTheStageGoesOn) {
    PlayState& ps = *game->GetPlayState();
    ps.stageCode = kStage1;
    game->SetSceneId(kRequestStage);
    // OSPEL in play, untouchable, so that the escape timer runs.
    game->CreatePlayer(0, 16, 16, 8);
    Player* player = game->GetPlayer(0);
    ASSERT_NE(player, nullptr);
    auto* stage = new Stage01;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 10), 0);
    WaitForLoads();
    Step(2);
    player->SetState(PlayerStatus::kInPlay, 0);
    player->SetInvincible(1);
    RunToMapTime(4101.0f);
    Boss11* boss = MidBoss(stage);
    ASSERT_NE(boss, nullptr);
    for (int32_t i = 0; i < 400 && boss->GetState() != BossBase::kFight; ++i)
        Step();
    ASSERT_EQ(boss->GetState(), BossBase::kFight);
    player->SetInvincible(1);
    boss->SetTimeLimit(1);
    for (int32_t i = 0; i < 2200 && boss->GetState() < BossBase::kDestruction; ++i)
        Step();
    ASSERT_EQ(boss->GetState(), BossBase::kDestruction);
    EXPECT_EQ(Boss11Probe(*boss).GetBreakCount(), 0) << "it escaped, it was not beaten";
    auto* finale = dynamic_cast<Boss11Finale*>(boss->GetAuxProcess());
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(Boss11FinaleProbe(*finale).GetState(), Boss11Finale::kIdle);
    int32_t waited = 0;
    while (Boss11FinaleProbe(*finale).GetState() == Boss11Finale::kIdle && waited < 400) {
        Step();
        ++waited;
    }
    EXPECT_EQ(waited, 150) << "the finale starts at destruction frame 150";
    const SVec4 at = Boss11FinaleProbe(*finale).GetPos();
    EXPECT_EQ(stage->GetPhase(), 4);

    Picture before;
    const bool pictures = HasPictures() && Render(&before);
    if (pictures) {
        EXPECT_TRUE(before.Keep("finale_start.png"));
    }
    // The charge: a white flare five times its size in its glow, bolts round it.
    RunFinaleTo(finale, Boss11Finale::kCharge, 120);
    Picture charge;
    if (Shot(&charge, "finale_charge120.png")) {
        EXPECT_GT(MeanLight(charge, at.x, at.y, 20), 720) << "a white core";
        EXPECT_GT(MeanLight(charge, at.x + 120, at.y, 10), MeanLight(before, at.x + 120, at.y, 10));
    }
    // The collapse: the body is gone, the shockwave closes in on the shrinking core.
    RunFinaleTo(finale, Boss11Finale::kCollapse, 10);
    EXPECT_FALSE(Boss11Probe(*boss).IsShown());
    EXPECT_EQ(boss->GetState(), BossBase::kExit);
    Picture collapse;
    if (Shot(&collapse, "finale_collapse10.png")) {
        EXPECT_GT(MeanLight(collapse, at.x, at.y, 20), 700);
    }
    // The flash: a bright band across the field through the core, the disc of light
    // spreading behind it.
    RunFinaleTo(finale, Boss11Finale::kFlash, 30);
    Picture flash;
    if (Shot(&flash, "finale_flash30.png")) {
        const float side = at.x > 0 ? at.x - 200 : at.x + 200;
        EXPECT_GT(MeanLight(flash, side, at.y, 8), 600) << "the band reaches across";
        EXPECT_GT(MeanLight(flash, at.x, at.y + 250, 20), MeanLight(before, at.x, at.y + 250, 20));
    }
    // The blast: the white screen has gone, fire bursts out round the core (counted within
    // 160 of it: the glow disc, untextured, takes the tint of whatever texture its
    // priority last bound, so what lies further out is no measure of the fire).
    RunFinaleTo(finale, Boss11Finale::kBlast, 40);
    Picture blast;
    if (Shot(&blast, "finale_blast40.png")) {
        EXPECT_GT(FireInRing(blast, at.x, at.y, 60, 160),
                  FireInRing(before, at.x, at.y, 60, 160) + 5000);
    }

    // The end: 62 frames after the blast the body finishes and the stage moves on.
    RunFinaleTo(finale, Boss11Finale::kEndPause, 0);
    for (int32_t i = 0; i < 61; ++i)
        Step();
    EXPECT_EQ(stage->GetPhase(), 4);
    EXPECT_EQ(boss->GetState(), BossBase::kExit);
    Step();
    EXPECT_EQ(ps.bossState, BossBase::kFinished);
    Step(2);
    EXPECT_EQ(stage->GetPhase(), 5) << "the second half";
    EXPECT_EQ(MidBoss(stage), nullptr) << "the body has gone";
    RunToMapTime(4301.0f, 2000);
    EXPECT_GE(Map().GetTime(), 4301.0f);
    EXPECT_EQ(ps.stageCode, kStage1 + 1);
}

} // namespace

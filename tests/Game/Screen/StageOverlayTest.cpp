#include "Game/Core/Game.h"
#include "Game/Screen/BgmTitle.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Game/Screen/StageTitle.h"
#include "tests/Game/Screen/BgmTitleProbe.h"
#include "tests/Game/Screen/StageScreenFixture.h"
#include "tests/Game/Screen/StageTitleProbe.h"
#include "tests/Game/Toolkit/CurveClockProbe.h"

#include <gtest/gtest.h>

namespace {

using screentest::StageScreenFixture;

class StageOverlayTest : public StageScreenFixture {
protected:
    void SetUp() override {
        StageScreenFixture::SetUp();
        StartGame();
        freeSprites = PrimPoolA().FreeCount();
    }
    // Runs until the curve has been evaluated at time t (it is stepped right after).
    static std::function<bool()> At(const KeyCurve& c, float t) {
        return [&c, t] { return CurveClockProbe(c).GetKeyCount() > 0 && c.GetTime() >= t + 1.0f; };
    }
    // The overlay's requests are back once the kernel has disposed it.
    void ExpectSpritesReturned() {
        DrawFrame();
        DrawFrame();
        DrawFrame();
        EXPECT_EQ(PrimPoolA().FreeCount(), freeSprites);
    }
    int32_t freeSprites = 0;
};

// Sprites moved by each curve (the plates carry their digits along).
constexpr int32_t kSpriteOfCurve[8] = {0, 1, 2, 3, 4, 5, 7, 8};

TEST_F(StageOverlayTest, StageTitleRowsSlideInFromAlternateSidesStayAndLeave) {
    StageTitle* title = AddCaption<StageTitle>(StageActor::StageTitle, 11);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetName(), "StageTitle");
    EXPECT_EQ(title->GetLayer(), uint32_t(GAME_LAYER_OVERLAY));
    // Stage code 11: digit 1 on both plates, placed off the plate's centre.
    for (int32_t digit : {6, 9}) {
        ASSERT_NE(StageTitleProbe(*title).GetSprite(digit), nullptr);
        EXPECT_EQ(StageTitleProbe(*title).GetSprite(digit)->cell, &StageTitleCells[7]);
    }
    EXPECT_FLOAT_EQ(StageTitleProbe(*title).GetSprite(6)->position.y, 92.0f - 10.0f);
    EXPECT_FLOAT_EQ(StageTitleProbe(*title).GetSprite(9)->position.y, 204.0f - 10.0f);

    struct Probe {
        float time;
        int32_t curve;
        float x; // for even curves; odd ones mirror it
        // A segment's last frame is at its end value: out by 260 + 3i means there at 259 + 3i.
    };
    std::vector<Probe> probes;
    for (int32_t i = 0; i < 8; ++i) {
        const float s = 5.0f * float(i), e = 3.0f * float(i);
        for (const Probe& p : {Probe{0, i, 400}, Probe{s + 30, i, 400}, Probe{s + 50, i, 80},
                               Probe{s + 60, i, 0}, Probe{240 + e, i, 0}, Probe{259 + e, i, 400}})
            probes.push_back(p);
    }
    std::sort(probes.begin(), probes.end(),
              [](const Probe& a, const Probe& b) { return a.time < b.time; });
    const KeyCurve& last = StageTitleProbe(*title).GetCurve(7);
    for (const Probe& p : probes) {
        ASSERT_TRUE(RunUntil(At(last, p.time))) << p.time;
        ASSERT_EQ(Killed(title), p.time >= 280.0f) << p.time;
        ASSERT_FLOAT_EQ(last.GetTime(), p.time + 1.0f);
        const float x = p.curve % 2 == 0 ? p.x : -p.x;
        EXPECT_NEAR(StageTitleProbe(*title).GetSprite(kSpriteOfCurve[p.curve])->position.x, x,
                    1e-3f)
            << "curve " << p.curve << " at " << p.time;
    }
    // Before its own start a lower row is still outside; the digits move with their plates.
    EXPECT_NEAR(StageTitleProbe(*title).GetSprite(6)->position.x,
                StageTitleProbe(*title).GetSprite(5)->position.x - 10.0f, 1e-4f);
    EXPECT_NEAR(StageTitleProbe(*title).GetSprite(9)->position.x,
                StageTitleProbe(*title).GetSprite(8)->position.x - 10.0f, 1e-4f);

    // The area row completes its exit at curve time 280, and the process ends there.
    ASSERT_TRUE(RunUntil([&] { return Killed(title) || last.GetTime() > 281.0f; }));
    EXPECT_TRUE(Killed(title));
    EXPECT_FLOAT_EQ(last.GetTime(), 281.0f);
    EXPECT_NEAR(StageTitleProbe(*title).GetSprite(8)->position.x, -400.0f, 1e-3f);
    ExpectSpritesReturned();
}

TEST_F(StageOverlayTest, StageTitleOfTheSecondAreaShowsItsDigit) {
    StageTitle* title = AddCaption<StageTitle>(StageActor::StageTitle, 12);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(StageTitleProbe(*title).GetSprite(6)->cell, &StageTitleCells[7]);
    EXPECT_EQ(StageTitleProbe(*title).GetSprite(9)->cell, &StageTitleCells[8]);
    // Digit 2 sits (9, 9) off its plate's centre.
    EXPECT_FLOAT_EQ(StageTitleProbe(*title).GetSprite(9)->position.x, 500.0f - 9.0f);
    EXPECT_FLOAT_EQ(StageTitleProbe(*title).GetSprite(9)->position.y, 204.0f - 9.0f);
    // A code whose digit has no cell leaves that digit out.
    StageTitle* odd = AddCaption<StageTitle>(StageActor::StageTitle, 19);
    ASSERT_NE(odd, nullptr);
    EXPECT_NE(StageTitleProbe(*odd).GetSprite(6), nullptr);
    EXPECT_EQ(StageTitleProbe(*odd).GetSprite(9), nullptr);
    ASSERT_TRUE(RunUntil(At(StageTitleProbe(*odd).GetCurve(7), 100)));
    EXPECT_NEAR(StageTitleProbe(*odd).GetSprite(8)->position.x, 0.0f, 1e-3f);
}

TEST_F(StageOverlayTest, BgmTitleFadesInHoldsAndFadesOutAtTheLowerRight) {
    BgmTitle* title = AddCaption<BgmTitle>(StageActor::BgmTitle, 15);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetName(), "BgmTitle");
    const PrimEntryA* s = BgmTitleProbe(*title).GetSprite();
    ASSERT_NE(s, nullptr);
    // The widest title runs from x 52 to 231.
    EXPECT_EQ(s->cell, &BgmTitleCells[15]);
    EXPECT_FLOAT_EQ(s->position.x - s->cell->offset.x, 52.0f);
    EXPECT_FLOAT_EQ(s->position.x - s->cell->offset.x + s->cell->size.x, 231.0f);
    EXPECT_FLOAT_EQ(s->position.y, 270.0f);
    EXPECT_FLOAT_EQ(s->colour.w, 0.0f);

    struct Key {
        float time, opacity;
    };
    for (const Key& k : {Key{0, 0.0f}, Key{29, 1.0f}, Key{30, 1.0f}, Key{209, 1.0f}, Key{210, 1.0f},
                         Key{268, 1.0f / 59.0f}}) {
        ASSERT_TRUE(RunUntil(At(BgmTitleProbe(*title).GetCurve(), k.time))) << k.time;
        ASSERT_FLOAT_EQ(BgmTitleProbe(*title).GetCurve().GetTime(), k.time + 1.0f);
        EXPECT_NEAR(s->colour.w, k.opacity, 1e-4f) << k.time;
        EXPECT_FALSE(Killed(title));
    }
    // Faded out on curve time 269, the process ends on that frame.
    DrawFrame();
    EXPECT_TRUE(Killed(title));
    EXPECT_FLOAT_EQ(BgmTitleProbe(*title).GetCurve().GetTime(), 270.0f);
    EXPECT_NEAR(s->colour.w, 0.0f, 1e-4f);
    ExpectSpritesReturned();
}

TEST_F(StageOverlayTest, AlternateMusicShowsTheAlternateFirstTitles) {
    game->GetPlayState()->arrangedMusicOn = 1;
    const struct {
        int32_t arg, shown;
    } cases[] = {{0, 5}, {4, 9}, {5, 5}, {10, 10}, {16, 16}, {17, -1}, {-1, -1}};
    for (const auto& c : cases) {
        BgmTitle* title = AddCaption<BgmTitle>(StageActor::BgmTitle, c.arg);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(BgmTitleProbe(*title).GetTitle(), c.shown) << c.arg;
        if (c.shown >= 0)
            EXPECT_EQ(BgmTitleProbe(*title).GetSprite()->cell, &BgmTitleCells[c.shown]);
        else
            EXPECT_EQ(BgmTitleProbe(*title).GetSprite(), nullptr);
    }
    game->GetPlayState()->arrangedMusicOn = 0;
    BgmTitle* plain = AddCaption<BgmTitle>(StageActor::BgmTitle, 0);
    EXPECT_EQ(BgmTitleProbe(*plain).GetTitle(), 0);
}

} // namespace

// The screens after a play drawn by the OpenGL device on the kit's pictures: the game
// result after its reveal, the name entry and a ranking page, probed on their pixels and
// kept as PNG files beside the test program.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "tests/Game/Screen/GameResultProbe.h"
#include "tests/Game/Screen/HighScoreProbe.h"
#include "tests/Game/Screen/NameEntryProbe.h"
#include "tests/Game/Screen/ResultFixture.h"
#include "tests/Game/Screen/ScreenPictureFixture.h"

#include <gtest/gtest.h>

using testhost::NearRgb;

namespace {

const SRscEntry kFontList[] = {
    {&ImgFont16, kRscTagImage, "\\common\\k3_font16"},
    {&ImgName30, kRscTagImage, "\\common\\k3_name30"},
    {&ImgNum30b, kRscTagImage, "\\common\\k3_num30b"},
    {&ImgFont30W, kRscTagImage, "\\common\\font_30_w"},
    {},
};

class ResultPicture
    : public screentest::PictureOn<screentest::ResultOn<screentest::ScreenFixture>> {
protected:
    void SetUp() override {
        PictureOn::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* name :
             {"common/k3_font16", "common/k3_name30", "common/k3_num30b", "common/font_30_w"})
            WriteKitPicture(name);
        rsc.CreateFromTable(0, kFontList, -1);
        rsc.WaitAll(true);
        BuildSpriteFonts();
    }
    void TearDown() override {
        for (const SRscEntry* e = kFontList; e->slot; ++e)
            *e->slot = nullptr;
        PictureOn::TearDown();
    }
    // Pixels of a box whose every channel is above 160 (white-ish text and lines).
    int32_t Bright(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const uint32_t p = Pixel(x, y);
                n += (p >> 16 & 0xFF) > 160 && (p >> 8 & 0xFF) > 160 && (p & 0xFF) > 160;
            }
        return n;
    }
    bool Dark(int32_t x, int32_t y) const { return NearRgb(Pixel(x, y), 0xFF000000u, 24); }
};

} // namespace

TEST_F(ResultPicture, TheResultTheNameEntryAndTheRankingPage) {
    PlayRecord& r = Played(0, 0, 0, 1234567);
    r.coins = 321;
    StartResult();
    ASSERT_TRUE(RunUntil(
        [&] { return GameResultProbe(*Result()).GetScreenState() == GameResult::kHold; }, 140));
    DrawFrames(2);
    Render("result_reveal.png");
    // Headings from x -48 and right-aligned values ending at 224, row r at y 16 + 48r.
    EXPECT_GT(Bright(192, 16, 340, 40), 60) << "DAMAGE TIMES";
    EXPECT_GT(Bright(410, 112, 465, 138), 30) << "321";
    EXPECT_EQ(Bright(466, 112, 480, 138), 0) << "nothing right of 224";
    EXPECT_GT(Bright(300, 352, 465, 378), 60) << "the score row";
    EXPECT_GT(Bright(360, 576, 465, 604), 30) << "CLASS B";
    // Each heading shows once: the row image under it (from (-48, 48 + 48r), rows 8 and 9
    // from (-232, 504) and (-232, 576)) is a plate with an emblem, with no white words.
    for (int32_t row = 0; row < GameResult::kRows; ++row) {
        const int32_t x = row < 8 ? 192 : 8, y = row < 8 ? 48 + 48 * row : row == 8 ? 504 : 576;
        const int32_t w = int32_t(GameResultRowLabelCells[row].size.x);
        EXPECT_LT(Bright(x + 1, y + 1, x + w - 1, y + 16), 4) << "row " << row;
    }
    // Nor is the class written twice: the class image standing above "CLASS B" (at
    // (224, 232), right-aligned) is an insignia whose only white is its star; the words
    // would light some 800 pixels.
    EXPECT_LT(Bright(336, 533, 464, 571), 300) << "the class image";
    // Row 0's band: its white lines at y0 + 1.2 .. 2.8 with y0 = 43, blue around them.
    EXPECT_GT(Bright(250, 44, 470, 47), 150);
    EXPECT_GT(int32_t(Pixel(300, 43) & 0xFF), 150) << "blue";
    // The portrait slid in on the left (the kit's bust, its collar at 400); nothing drawn
    // on the empty right below the rows.
    EXPECT_FALSE(Dark(120, 400));
    EXPECT_TRUE(Dark(360, 420));

    // Name entry with "AB" typed.
    Tap(0, screentest::kShot);
    ASSERT_TRUE(
        RunUntil([&] { return Names() && NameEntryProbe(*Names()).GetScreenState() == 1; }, 120));
    Tap(0, screentest::kShot);
    Tap(0, screentest::kRight);
    Tap(0, screentest::kShot);
    DrawFrames(2);
    Render("name_entry.png");
    // The grid's "A" at (-48, -88) and "I" at (208, -88); the typed "AB" from (44, -184).
    EXPECT_GT(Bright(182, 222, 204, 244), 20);
    EXPECT_GT(Bright(438, 222, 460, 244), 8);
    EXPECT_GT(Bright(280, 124, 312, 148), 30);
    EXPECT_TRUE(Dark(400, 600)) << "below the grid";

    // The ranking page once its table is in.
    Tap(0, screentest::kUp);
    Tap(0, screentest::kLeft);
    Tap(0, screentest::kLeft);
    Tap(0, screentest::kShot);
    ASSERT_TRUE(
        RunUntil([&] { return Browser() && HighScoreProbe(*Browser()).IsPageComplete(); }, 400));
    DrawFrames(20);
    Render("ranking_page.png");
    // Row r at y 84 + 52r from x -1: the rank at x - 222, the score ending at x + 107.
    for (int32_t row : {0, 9}) {
        const int32_t y = 84 + 52 * row;
        EXPECT_GT(Bright(14, y - 10, 40, y + 10), 20) << row;
        EXPECT_GT(Bright(230, y - 18, 346, y), 60) << row;
    }
}

// The stage result and the stage caption drawn by the OpenGL device with the kit's
// pictures over the Game's black field: the result table in its wait, after a stand-in stage has
// posted the result's request, and the caption's rows mid-slide. Probed on their pixels
// and kept as PNG files beside the test program.
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/Player.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Core/StageCode.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Game/Screen/StageResult.h"
#include "Game/Screen/StageTitle.h"
#include "tests/Game/Screen/ScreenPictureFixture.h"
#include "tests/Game/Screen/StageResultProbe.h"
#include "tests/Game/Screen/StageTitleProbe.h"
#include "tests/Game/Toolkit/CurveClockProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using testhost::Blue;
using testhost::Green;
using testhost::NearRgb;
using testhost::Red;

namespace {

inline const SRscEntry kOverlayRows[] = {{&ImgSResult, kRscTagImage, "\\common\\s_result"},
                                         {&ImgK3E04, kRscTagImage, "\\Module\\k3_e04"},
                                         {&ImgK3I04, kRscTagImage, "\\common\\k3_i04"},
                                         {&ImgFont16, kRscTagImage, "\\common\\k3_font16"},
                                         {}};

class StageScreenPicture : public screentest::PictureOn<screentest::ScreenFixture> {
protected:
    void SetUp() override {
        PictureOn::SetUp();
        if (IsSkipped()) return;
        for (const char* name :
             {"common/s_result", "Module/k3_e04", "common/k3_i04", "common/k3_font16"})
            WriteKitPicture(name);
        BuildSpriteFonts();
        WithoutLoadingScreen();
        UseTestPlayers();
        ASSERT_TRUE(Resident<Ranking>().Build());
        std::filesystem::create_directories(dir.Path() + "/Data");
        StartGame();
        rsc.CreateFromTable(0, kOverlayRows, -1);
        for (int32_t i = 0; i < 60 && !Loaded(); ++i)
            DrawFrame();
        ASSERT_TRUE(Loaded());
    }
    void TearDown() override {
        PictureOn::TearDown();
        Resident<Ranking>().Drop();
    }
    static bool Loaded() {
        for (SRsc* image : {ImgSResult, ImgK3E04, ImgK3I04, ImgFont16})
            if (!ScreenTexture(image)) return false;
        return true;
    }
    // Pixel of play-field point (x, y).
    uint32_t At(float x, float y) const { return Pixel(int32_t(x + 240.0f), int32_t(y + 320.0f)); }
};

TEST_F(StageScreenPicture, TheResultTableWaitsWithItsRowsGaugeAndGradeOverTheStage) {
    game->CreatePlayer(0, 0, 0, 0);
    PlayRecord& r = *game->GetPlayRecord(0);
    r.score = 5500000; // half-way along a fresh record's range
    // A stand-in stage clears at once.
    gametest::StandIns().scripts[SceneClass::Stage01] = {{kRequestStageResult, 0, 0, 0, 0}};
    game->PostRequest(kRequestStage, kStage1, 0, 0, 0);
    StageResult* s = nullptr;
    for (int32_t i = 0; i < 400 && !(s && StageResultProbe(*s).GetPhase() == StageResult::kWait &&
                                     StageResultProbe(*s).GetFrame() == 30);
         ++i) {
        DrawFrame();
        s = Find<StageResult>("StageResult");
    }
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(StageResultProbe(*s).GetPhase(), StageResult::kWait);
    ASSERT_FLOAT_EQ(StageResultProbe(*s).GetTween(8).Get(), 0.5f);
    Render("stage_result_table.png");

    const plat::Image img = StandInTexturePicture("common/s_result", 0, 256, 256);
    // The dark-blue backdrop at half opacity over the black field, where nothing else is.
    constexpr uint32_t kBackdrop = 0xFF000320u;
    for (auto [x, y] : {std::pair{200.0f, 130.0f}, std::pair{-220.0f, 300.0f}})
        EXPECT_TRUE(NearRgb(At(x, y), kBackdrop, 2)) << x << "," << y;
    // Row images under the captions, from their top-left corners; the kit's texels show.
    for (int32_t i : {0, 3, 6}) {
        const float y = -254.0f + 56.0f * float(i);
        const float u = i == 2 || i == 6 ? 1.0f : 2.0f, v = 1.0f + 17.0f * float(i);
        EXPECT_TRUE(ShowsTexels(240 - 176 + 56, int32_t(y) + 320 + 4, img, u + 56.0f, v + 4.0f, 12,
                                10, 12, kBackdrop))
            << "row " << i;
    }
    // The grade letter and its name beside the panel captions.
    const int32_t grade = StageResultProbe(*s).GetGrade();
    ASSERT_GE(grade, 0);
    EXPECT_TRUE(
        ShowsTexels(240 - 64 - 63, 320 + 160 - 5, img, 103.0f + 8.0f, 121.0f + 6.0f, 12, 10, 12));
    const CellRect& letter = StageResultLayout.rects[kResultGradeCell + grade];
    EXPECT_TRUE(ShowsTexels(int32_t(240.0f + 64.0f - letter.px + 4.0f),
                            int32_t(320.0f + 160.0f - letter.py + 4.0f), img, letter.x + 4.0f,
                            letter.y + 4.0f, int32_t(letter.w) - 8, int32_t(letter.h) - 8, 12,
                            kBackdrop));
    // The letter fills its cell: its gold ink reaches within two texels of every edge.
    {
        const float left = 64.0f - letter.px, top = 160.0f - letter.py;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float y = top; y < top + letter.h; ++y)
            for (float x = left; x < left + letter.w; ++x) {
                const uint32_t c = At(x, y);
                if (Red(c) > 150 && Green(c) > 100 && Blue(c) < Red(c) - 30) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        EXPECT_LE(x0, left + 3.0f);
        EXPECT_GE(x1, left + letter.w - 4.0f);
        EXPECT_LE(y0, top + 3.0f);
        EXPECT_GE(y1, top + letter.h - 4.0f);
    }
    // Each caption shows once: the game writes it, and the row image under it is a plate
    // with an emblem, no words, so none of the caption's light ink lies on the image.
    for (int32_t i = 0; i < StageResult::kRows; ++i) {
        const CellRect& row = StageResultLayout.rects[kResultRowCell + i];
        const float y = -254.0f + 56.0f * float(i);
        int32_t ink = 0;
        for (float py = y + 1.0f; py < y + row.h - 1.0f; ++py)
            for (float px = -176.0f; px < -176.0f + row.w; ++px)
                if (Red(At(px, py)) > 150 && Blue(At(px, py)) > 160) ++ink;
        EXPECT_LT(ink, 4) << "row " << i;
    }
    // The gauge bar runs from -154 to half its length; its band is green.
    for (float x : {-140.0f, -60.0f, -5.0f}) {
        const uint32_t c = At(x, 224.0f);
        EXPECT_GT(Green(c), 100) << x;
        EXPECT_LT(Red(c), 40) << x;
        EXPECT_LT(Blue(c), 60) << x;
    }
    EXPECT_LT(Green(At(60.0f, 224.0f)), Green(At(-5.0f, 224.0f)) - 40);
    // Captions in the text colour: some of the first caption's pixels are light.
    int32_t light = 0;
    for (int32_t y = -272 - 6; y < -272 + 12; ++y)
        for (int32_t x = -192; x < -112; ++x)
            if (Red(At(float(x), float(y))) > 150 && Blue(At(float(x), float(y))) > 160) ++light;
    EXPECT_GT(light, 40);
    // An underline's left end in its blue-green.
    bool underline = false;
    for (int32_t y = -256; y <= -252; ++y) {
        const uint32_t c = At(-186.0f, float(y));
        underline = underline || (Green(c) > 140 && Blue(c) > 190 && Red(c) < 40);
    }
    EXPECT_TRUE(underline);
}

TEST_F(StageScreenPicture, TheStageCaptionsRowsSlideInFromAlternateSides) {
    auto* title = dynamic_cast<StageTitle*>(
        CreateStageActor(*game, StageActor::StageTitle, GAME_LAYER_OVERLAY, 11));
    ASSERT_NE(title, nullptr);
    const KeyCurve& clock = StageTitleProbe(*title).GetCurve(0);
    for (int32_t i = 0;
         i < 120 && !(CurveClockProbe(clock).GetKeyCount() > 0 && clock.GetTime() >= 71.0f); ++i)
        DrawFrame();
    ASSERT_FLOAT_EQ(clock.GetTime(), 71.0f);
    Render("stage_title_slide.png", false);

    const plat::Image img = StandInTexturePicture("Module/k3_e04", 0, 128, 256);
    // A tile's texel 8 inside its cell's left edge, halfway down (on its face, clear of its
    // bevel and letter), for a tile placed at (x, y).
    const auto tile = [&](float x, float y, float u, float v, float px, float py) {
        return NearRgb(At(x - px + 8.0f, y - py + 26.0f), Texel(img, u + 8.0f, v + 26.0f), 12);
    };
    // At curve time 70 rows 0 to 2 are in place, row 4 has come in from the right to x 80.
    EXPECT_TRUE(tile(0.0f, -200.0f, 3, 4, 33, 31));
    EXPECT_TRUE(tile(0.0f, -144.0f, 64, 4, 33, 31));
    EXPECT_TRUE(tile(0.0f, -88.0f, 4, 57, 33, 33));
    EXPECT_TRUE(tile(80.0f, 24.0f, 4, 111, 33, 33));
    // Row 3 comes from the left, still short of the centre line; the separator and the
    // area plate are still outside.
    EXPECT_TRUE(NearRgb(At(20.0f, -32.0f), 0xFF000000u, 2));
    EXPECT_FALSE(NearRgb(At(-20.0f, -32.0f), 0xFF000000u, 2));
    EXPECT_TRUE(NearRgb(At(-40.0f, 24.0f), 0xFF000000u, 2));
    EXPECT_TRUE(NearRgb(At(0.0f, 148.0f), 0xFF000000u, 2));
    EXPECT_TRUE(NearRgb(At(0.0f, 204.0f), 0xFF000000u, 2));
}

} // namespace

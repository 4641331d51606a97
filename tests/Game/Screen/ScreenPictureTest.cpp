// The boot screens drawn by the OpenGL device with the kit's pictures: the loading frame
// (gradient, picture quad at the lower left, the growing bar) and the full-screen pictures
// of the notice and the publisher logo, probed on their pixels and kept as PNG files beside
// the test program.
#include "Platform/App/PlatPng.h"
#include "Platform/Gfx/PlatD3D.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "tests/Game/Screen/NowLoadingProbe.h"
#include "tests/Game/Screen/ScreenPictureFixture.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace plat;
using testhost::Blue;
using testhost::Green;
using testhost::NearRgb;
using testhost::Red;

namespace {

class ScreenPicture : public screentest::PictureOn<screentest::ScreenFixture> {
protected:
    // The loading screen's gradient on pixel row y: (39, 68, 111) at the top to black.
    static uint32_t GradientAt(int32_t y) {
        const float k = 1.0f - float(y) / 640.0f;
        const auto c = [k](float v) { return uint32_t(std::lround(v * k)); };
        return 0xFF000000u | c(39) << 16 | c(68) << 8 | c(111);
    }
};

TEST_F(ScreenPicture, TheLoadingFrameShowsTheGradientThePictureAndTheBar) {
    SlowCommonLoad(200);
    StartGame();
    for (int32_t i = 0; i < 300 && !(Loading() && NowLoadingProbe(*Loading()).GetFrames() == 99);
         ++i)
        DrawFrame();
    ASSERT_NE(Loading(), nullptr);
    Render("screen_now_loading.png");
    const float barEnd = -240.0f + WindowFrameProbe(*NowLoadingProbe(*Loading()).GetBar()).GetW();
    ASSERT_EQ(barEnd, -240.0f + 0.77f * 100.0f);

    // The gradient, where neither the picture nor the bar is.
    for (int32_t y : {0, 160, 320, 480, 639})
        EXPECT_TRUE(NearRgb(Pixel(400, y), GradientAt(y), 2)) << "row " << y;

    // The picture: 260 x 74 units from (-224, 230), texels (2, 2) to (209.5, 61.5) of the
    // kit's 256 x 64 picture; its caption's plate over the top 28 texel rows.
    const plat::Image img = StandInTexturePicture("startup/now_loading", 0, 256, 64);
    const auto inPicture = [&](int32_t x, int32_t y) {
        return !NearRgb(Pixel(x, y), GradientAt(y), 20);
    };
    EXPECT_FALSE(inPicture(15, 566));
    EXPECT_TRUE(inPicture(16, 566));
    EXPECT_TRUE(inPicture(275, 566));
    EXPECT_FALSE(inPicture(276, 566));
    EXPECT_FALSE(inPicture(150, 549));
    EXPECT_TRUE(inPicture(150, 550));
    // Inside the caption: the kit's texel there.
    for (auto [x, y] : {std::pair{40, 572}, std::pair{140, 566}, std::pair{250, 560}}) {
        const float u = 2.0f + (float(x) - 240.0f + 224.0f) / 260.0f * 207.5f;
        const float v = 2.0f + (float(y) - 320.0f - 230.0f) / 74.0f * 59.5f;
        EXPECT_TRUE(NearRgb(Pixel(x, y), Texel(img, u, v), 12)) << x << "," << y;
    }

    // The bar: white on row 589 (y 269), blue two rows above and below, blended between,
    // from the field's left edge to its length, over the gradient and below the caption.
    for (int32_t x : {0, 8, 50, int32_t(barEnd + 240.0f) - 2}) {
        EXPECT_TRUE(NearRgb(Pixel(x, 589), 0xFFFFFFFFu, 2)) << x;
        for (int32_t y : {587, 591})
            EXPECT_TRUE(NearRgb(Pixel(x, y), 0xFF0101FFu, 2)) << x << "," << y;
        for (int32_t y : {588, 590})
            EXPECT_TRUE(NearRgb(Pixel(x, y), 0xFF8080FFu, 3)) << x << "," << y;
    }
    EXPECT_TRUE(NearRgb(Pixel(8, 584), GradientAt(584), 2)) << "a thin line";
    // The bar runs where the caption is not: ahead of the bar its rows, and two rows either
    // side, show the gradient across the picture, and so does all below them.
    for (int32_t x = 16; x < 276; x += 4)
        for (int32_t y = 585; y < 624; ++y) {
            const bool bar = y >= 587 && y <= 591 && float(x) < barEnd + 240.0f;
            if (!bar) {
                EXPECT_TRUE(NearRgb(Pixel(x, y), GradientAt(y), 3)) << x << "," << y;
            }
        }
}

TEST_F(ScreenPicture, TheNoticeAndTheLogoFillTheFieldWithTheirPictures) {
    WithoutLoadingScreen();
    StartGame();
    struct Case {
        int32_t id, p1;
        const char* screen;
        const char* picture;
        uint32_t w, h;
        float texelsPerPixel; // 1:1 for the notice, 640 units over the logo's width
        int32_t tolerance;
        const char* keep;
    };
    const Case cases[] = {
        {kRequestBoot, kBootNotice, "Notice", "Module/Notice", 512, 1024, 1.0f, 2,
         "screen_notice.png"},
        {kRequestBoot, kBootZirel, "Zirel", "Module/logo_zirel", 512, 512, 0.8f, 12,
         "screen_logo.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        game->PostRequest(c.id, c.p1, 0, 0, 0);
        ASSERT_GT(RunToShown(c.screen), 0);
        DrawFrames(40); // past the logo's fade in
        Render(c.keep);
        const plat::Image img = StandInTexturePicture(c.picture, 0, c.w, c.h);
        // Texels inside grid cells; 1:1 also the caption and the last texel shown.
        std::vector<std::pair<int32_t, int32_t>> probes = {{50, 50}, {220, 420}, {420, 620}};
        if (c.texelsPerPixel == 1.0f) probes.insert(probes.end(), {{6, 6}, {479, 639}});
        for (auto [x, y] : probes) {
            const float u = float(x) * c.texelsPerPixel, v = float(y) * c.texelsPerPixel;
            EXPECT_TRUE(NearRgb(Pixel(x, y), Texel(img, u, v), c.tolerance)) << x << "," << y;
        }
        Still(c.screen)->Kill(0);
        Frame();
    }
}

} // namespace

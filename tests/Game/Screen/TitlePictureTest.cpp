// The title drawn by the OpenGL device on the kit's art: the picture under its band and
// captions, then the open menu with its help text, probed on their pixels and kept as
// TitlePicture.png and TitleMenu.png beside the test program.
#include "tests/Game/Screen/MenuPictureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using screentest::kShot;

class TitlePicture : public screentest::MenuPicture {
protected:
    static int32_t Brightness(uint32_t p) {
        return int32_t(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    }
    // The brightest pixel of a rectangle of pixels.
    int32_t Brightest(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t best = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                best = std::max(best, Brightness(Pixel(x, y)));
        return best;
    }
    // Pixels of a rectangle near white.
    int32_t Ink(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                n += Brightness(Pixel(x, y)) > 200;
        return n;
    }
};

TEST_F(TitlePicture, ThePictureShowsUnderItsBandAndCaptionsThenTheMenuWithItsHelp) {
    OpenTitle();
    Render("TitlePicture.png");
    // The picture 1:1 from the field's top-left corner, away from its number.
    const plat::Image picture = StandInTitlePicture(0);
    for (auto [x, y] : {std::pair{40, 120}, std::pair{60, 500}, std::pair{470, 630}})
        EXPECT_TRUE(testhost::NearRgb(Pixel(x, y), Texel(picture, float(x), float(y)), 12))
            << x << "," << y;
    // The band's blue plate over the red sky, and the captions' lettering: PRESS START
    // (shown in the first second), LIFE CHARGE and DIFFICULTY with their levels.
    const uint32_t band = Pixel(20, 16);
    EXPECT_GT(int32_t(band & 0xFF), int32_t((band >> 16) & 0xFF) + 40);
    EXPECT_GT(Ink(179, 283, 302, 307), 40) << "PRESS START";
    EXPECT_GT(Ink(32, 601, 136, 620), 40) << "LIFE CHARGE";
    EXPECT_GT(Ink(177, 601, 281, 620), 40) << "DIFFICULTY";
    EXPECT_GT(Ink(140, 598, 167, 618), 5) << "its level";

    OpenMenu();
    Idle(20); // the cursor's trail gathers on its row
    Render("TitleMenu.png", false);
    // The help window's text area: its three Japanese lines in white.
    EXPECT_GT(Ink(38, 498, 438, 598), 600);
    // The main list: 1P-SIDE in white, DUAL PLAYER START (one controller) at half.
    const int32_t bright = Brightest(150, 178, 330, 204);
    const int32_t dual = Brightest(150, 234, 330, 260);
    EXPECT_GT(bright, 220);
    EXPECT_LT(dual, 190);
    EXPECT_GT(dual, 90) << "greyed, not gone";
    // The blue body of the main window, and the backdrop bluing the picture beside it.
    const uint32_t body = Pixel(130, 250);
    EXPECT_GT(int32_t(body & 0xFF), int32_t((body >> 16) & 0xFF) + 20);
    const uint32_t side = Pixel(60, 300);
    EXPECT_GT(int32_t(side & 0xFF), int32_t(Texel(picture, 60, 300) & 0xFF) + 30);
}

} // namespace

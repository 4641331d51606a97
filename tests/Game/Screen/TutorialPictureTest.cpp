// The how-to-play demonstration drawn by the OpenGL device on the kit's pictures: the
// button diagram with the shot button lit and the guide over the bomb button, and the
// tension gauge half full, kept as a PNG beside the test program.
#include "Game/Core/HudCells.h"
#include "Game/Core/PlayScreenRsc.h"
#include "tests/Game/Screen/ScreenPictureFixture.h"
#include "tests/Game/Screen/TutorialFixture.h"

#include <gtest/gtest.h>

namespace {

const SRscEntry kGame01List[] = {{&ImgGame01, kRscTagImage, "\\common\\game01"}, {}};

class TutorialPicture
    : public screentest::PictureOn<screentest::TutorialOn<screentest::ScreenFixture>> {
protected:
    void SetUp() override {
        PictureOn::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteKitPicture("common/game01");
        rsc.CreateFromTable(0, kGame01List, -1);
        rsc.WaitAll(true);
        BuildHudCells();
    }
    void TearDown() override {
        ImgGame01 = nullptr;
        PictureOn::TearDown();
    }
    // Pixels of a box lit above the black the screen shows.
    int32_t Drawn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const uint32_t p = Pixel(x, y);
                n += (p >> 16 & 0xFF) > 24 || (p >> 8 & 0xFF) > 24 || (p & 0xFF) > 24;
            }
        return n;
    }
};

} // namespace

TEST_F(TutorialPicture, TheButtonDiagramAndTheTensionGauge) {
    game->CreatePlayer(0, 0, 0, 0);
    Tutorial* demo = StartDemo();
    ASSERT_NE(demo, nullptr);
    screentest::Fakes().shown[0] = true;
    screentest::Fakes().guide = 1;
    PlayerStatus* s = game->GetPlayer1()->GetStatus();
    s->tension = 1;
    s->tensionTimer = 300;
    Frame1();
    Render("tutorial_diagram.png");
    // The buttons at (-124, 100) and (-44, 100), their labels 24 lower, at 0.75 scale.
    EXPECT_GT(Drawn(116 - 20, 420 - 10, 116 + 20, 420 + 10), 300) << "button 0";
    EXPECT_GT(Drawn(196 - 20, 420 - 10, 196 + 20, 420 + 10), 300) << "button 1";
    EXPECT_NE(Pixel(116, 420), Pixel(196, 420)) << "lit and unlit differ";
    EXPECT_GT(Drawn(116 - 16, 444 - 5, 116 + 16, 444 + 5), 100) << "label 0";
    // The guide's mark over button 1, none over button 0.
    EXPECT_GT(Drawn(196 - 6, 396 - 5, 196 + 6, 396 + 5), 40);
    EXPECT_EQ(Drawn(116 - 6, 396 - 5, 116 + 6, 396 + 5), 0);
    // The gauge: the bar from x 8 for 90 units (half of 180), y 10 to 18, red or yellow.
    const uint32_t bar = Pixel(40, 14);
    EXPECT_GT(int32_t(bar >> 16 & 0xFF), 200) << std::hex << bar;
    EXPECT_LT(int32_t(bar & 0xFF), 80) << std::hex << bar;
    EXPECT_NE(Pixel(120, 14) & 0xFFFFFF, bar & 0xFFFFFF) << "the bar stops at half";
    EXPECT_GT(Drawn(0, 6, 195, 23), 1000) << "the gauge frame";
    EXPECT_EQ(Drawn(300, 100, 480, 300), 0) << "nothing else";
}

// The debug menu and the window test drawn by the OpenGL device on the kit's debug font
// and talk texture; the frames are kept as PNGs beside the test program.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Debug/DebugMenu.h"
#include "Game/Debug/TestStageCodes.h"
#include "Game/Debug/WindowTest.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Debug/DebugFixture.h"
#include "tests/Game/Debug/WindowTestProbe.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/StandInFontSheets.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <string>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

using namespace debugtest;

// Opaque black: a pixel that nothing covers passes Black, and the window test finds the edges of
// the frame by that.
constexpr uint32_t kClear = 0xFF000000u;

bool RedCursor(uint32_t c) {
    return Red(c) > 180 && Green(c) < 80 && Blue(c) < 80;
}
// All three channels must pass 150, so a strong blue alone does not count as text.
bool Light(uint32_t c) {
    return Red(c) > 150 && Green(c) > 150 && Blue(c) > 150;
}
bool Black(uint32_t c) {
    return Red(c) < 8 && Green(c) < 8 && Blue(c) < 8;
}

// Runs the debug fixture on the shared GL device. A null gl means that SetUp skipped before the
// base was set up, and TearDown reads it in that sense.
class DebugPicture : public DebugFixture {
protected:
    // SetUp fills gl before it calls the base SetUp, so the base can get the GL device from here.
    plat::Device* ChosenDevice() override { return gl; }
    void SetUp() override {
        std::string error;
        gl = testhost::SharedGlDevice(480, 640, &error);
        // The skip returns from SetUp at once, but gtest still calls TearDown afterwards.
        if (!gl) GTEST_SKIP() << "no GL device: " << error;
        InstallImageResource();
        DebugFixture::SetUp();
        rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
        const std::string data = dir.Path() + "/Data";
        // The font sheets and the texture list have to be on disk before the sprites are built and
        // the image is created below.
        ASSERT_EQ(WriteStandInFontSheets(data), 0);
        ASSERT_EQ(WriteStandInTextureList(data, "common/k3_eventdemo", {{512, 256, false}}), 0);
        BuildPlayScreenSprites();
        ImgIf = rsc.Create(0, kRscTagImage, "\\common\\if", 0, 0, 0, 0);
        ASSERT_NE(ImgIf, nullptr);
        // The image is not expected to be ready at once, so frames are run until it is. The limit
        // of 20 turns a load that never ends into a failed assertion instead of a hang.
        for (int32_t i = 0; i < 20 && ImgIf->GetState() != RSC_LOADED; ++i)
            PadFrame();
        ASSERT_EQ(ImgIf->GetState(), RSC_LOADED);
    }
    void TearDown() override {
        // Without a device the base SetUp never ran, so there is nothing for the base to take
        // down.
        if (!gl) return;
        DebugFixture::TearDown();
        // ImgIf outlives the fixture object, so it is cleared to keep the next test from seeing
        // this test's image.
        ImgIf = nullptr;
    }
    // Runs one more frame before it draws, so the picture is one frame later than the state the
    // caller last looked at.
    Picture Render() {
        PadFrame();
        testhost::UseScreenUnits(gl);
        Picture pic;
        EXPECT_TRUE(testhost::RenderList(gl, list, kClear, &pic));
        return pic;
    }

    plat::Device* gl = nullptr;
};

TEST_F(DebugPicture, TheMenuShowsItsRowsOnGreyBlueWithARedCursor) {
    DebugMenu* menu = Open<DebugMenu>(kRequestTitle, kTitleDebugMenu, "DebugMenu");
    ASSERT_NE(menu, nullptr);
    Idle(3);
    const Picture pic = Render();
    EXPECT_TRUE(pic.Keep("DebugMenuPicture.png"));
    // The whole screen is the menu's quad, neither black nor white.
    for (auto [x, y] : {std::pair{-235.0f, -315.0f}, {235.0f, 315.0f}, {200.0f, 0.0f}}) {
        const uint32_t c = pic.At(x, y);
        EXPECT_FALSE(Black(c) || Light(c)) << x << "," << y;
        EXPECT_GT(Blue(c), Red(c)) << "grey-blue at " << x << "," << y;
    }
    // The ">" left of the first row, the title and the rows in the light font.
    EXPECT_GT(pic.Count(-216, -190, -200, -174, RedCursor), 10);
    EXPECT_GT(pic.Count(-100, -230, 60, -214, Light), 30) << "title";
    EXPECT_GT(pic.Count(-200, -190, 40, -174, Light), 30) << "first row";
    // Rows are 32 units apart from y -190: the 14th starts at -190 + 416 = 226, and a 15th would
    // start at 258.
    EXPECT_GT(pic.Count(-200, -190 + 13 * 32, 40, -174 + 13 * 32, Light), 30) << "14th row";
    EXPECT_EQ(pic.Count(-200, -190 + 14 * 32, 40, -174 + 14 * 32, Light), 0) << "no 15th row";
}

TEST_F(DebugPicture, TheWindowTestOpensTheFrameAndShowsANamePlate) {
    WindowTest* w = Open<WindowTest>(kRequestStage, kTestWindow, "WindowTest");
    ASSERT_NE(w, nullptr);
    WindowTestProbe probe(*w);
    Picture half;
    for (int32_t i = 0; i < 60 && probe.GetStep() != WindowTest::kShowing; ++i) {
        PadFrame();
        // The empty picture serves as the flag that takes the opening shot once. Four frames here
        // and the one in Render put it five frames after the opening was first seen.
        if (probe.GetStep() == WindowTest::kOpening && half.pixels.empty()) {
            for (int32_t f = 0; f < 4; ++f)
                PadFrame();
            half = Render();
        }
    }
    ASSERT_EQ(probe.GetStep(), WindowTest::kShowing);
    const Picture open = Render();
    EXPECT_TRUE(half.Keep("WindowTestOpening.png"));
    EXPECT_TRUE(open.Keep("WindowTestOpen.png"));
    // Opening: the frame has not reached its full width and there is no plate yet.
    EXPECT_FALSE(Black(half.At(-220.0f, 240.0f))) << "left end";
    // 215 lies inside the open frame, which ends at 221, so black here means that the frame is
    // still growing.
    EXPECT_TRUE(Black(half.At(215.0f, 240.0f))) << "not open yet";
    // 193 is above the frame's top edge at 198, so only the plate could colour this point.
    EXPECT_TRUE(Black(half.At(-150.0f, 193.0f))) << "no plate while it opens";
    // Open: x -234..221, y 198..295; the plate's top edge sits above the frame's.
    for (float x : {-225.0f, 0.0f, 210.0f})
        EXPECT_FALSE(Black(open.At(x, 240.0f))) << x;
    EXPECT_TRUE(Black(open.At(230.0f, 240.0f))) << "right of the frame";
    EXPECT_TRUE(Black(open.At(0.0f, 150.0f))) << "above it";
    EXPECT_FALSE(Black(open.At(-150.0f, 193.0f))) << "the name plate";
}

} // namespace

// Debug-menu tools played through the real program on the kit's Data, from the keyboard:
// the enemy viewer's size box, steered with C held on the pad it binds for its lifetime,
// and the script test's ending, which fades in on its picture and whose staff roll runs to
// its end, and on to the game result, without a second ending over them however often SHOT
// is pressed.
#include "tests/App/ProgramRun.h"

#include "Game/Core/EventFaces.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace programrun;

namespace {

// The debug menu is up from about frame 650 once the boot is skipped.
std::string ToDebugMenu() {
    return Presses("ESCAPE", 400, 640);
}

// A tap every `every` frames over a span, each a frame long.
std::string TapsEvery(const char* key, int from, int to, int every) {
    std::string s;
    for (int f = from; f < to; f += every)
        s += std::to_string(f) + " " + key + "\n" + std::to_string(f + 1) + "\n";
    return s;
}

std::vector<std::string> Requests(const std::string& trace) {
    std::vector<std::string> taken;
    for (const auto& [request, frame] : TakenRequests(trace))
        taken.push_back(request);
    return taken;
}

int Count(const std::vector<std::string>& list, const std::string& item) {
    return int(std::count(list.begin(), list.end(), item));
}

// ZAKO TEST (menu 4, row 1), ZAKO VIEW on its second type; C, RIGHT and UP held together
// for 80 frames grow the size box to 63 units each way from the screen's centre (one step
// on the first frame, then one a frame after the 18-frame repeat delay); the box, white at
// half opacity, shows only while C is held.
TEST(DebugToolsRunTest, TheEnemyViewersSizeBoxGrowsWhileCIsHeldOnTheKeyboard) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::string script = ToDebugMenu();
    script += Taps({"660 DOWN", "670 Z", "680 DOWN", "690 Z", "800 DOWN", "810 Z"});
    script += "900 C RIGHT UP\n980\n";
    std::ofstream(run.Root() / "zako.txt") << script;
    ASSERT_EQ(run.Run(1000, "890,975,995",
                      "VREK_LOG=1 VREK_DEBUG_MENU=1 VREK_INPUT_SCRIPT=" +
                          (run.Root() / "zako.txt").string() + " "),
              0)
        << run.Trace();
    const std::vector<std::string> taken = Requests(run.Trace());
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), "9/201") << run.Trace();

    // Screen pixel = play-field point + (240, 320).
    auto grey = [](uint32_t c) {
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        return r > 90 && r < 170 && g > 90 && g < 170 && b > 90 && b < 170;
    };
    const uint32_t inside[4][2] = {{290, 370}, {190, 370}, {290, 270}, {190, 270}};
    const uint32_t outside[2][2] = {{330, 320}, {240, 410}};
    for (int frame : {890, 975, 995}) {
        SCOPED_TRACE(frame);
        Picture p;
        ASSERT_TRUE(run.ReadCapture(frame, &p));
        const bool sizing = frame == 975;
        for (const auto& at : inside)
            EXPECT_EQ(grey(p.At(at[0], at[1])), sizing) << at[0] << "," << at[1];
        for (const auto& at : outside)
            EXPECT_FALSE(grey(p.At(at[0], at[1]))) << at[0] << "," << at[1];
    }
}

// SCRIPT TEST (menu 0, row 5) to ENDING with VARO alone and NULL, confirmed on frame 784.
std::string ToTheEnding() {
    return ToDebugMenu() +
           Taps({"660 DOWN", "664 DOWN", "668 DOWN", "672 DOWN", "676 DOWN", "684 Z"}) +
           Taps({"700 DOWN", "704 DOWN", "708 DOWN", "712 DOWN", "716 DOWN", "724 Z"}) +
           Taps({"734 Z", "744 DOWN", "748 DOWN", "752 DOWN", "756 DOWN", "764 Z", "774 Z",
                 "784 Z"});
}

// The stage epilogue blacks the screen out at once and plays the ending's talk; the talk
// fades the screen in on the ending's picture, which shows round the face and the window:
// black before, dimmer while it fades, then the picture's own colours.
TEST(DebugToolsRunTest, TheScriptTestsEndingFadesInOnItsPicture) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "ending.txt") << ToTheEnding();
    ASSERT_EQ(run.Run(1010, "790,870,1000",
                      "VREK_LOG=1 VREK_DEBUG_MENU=1 VREK_DRAW_CAPTURES_ONLY=1 VREK_INPUT_SCRIPT=" +
                          (run.Root() / "ending.txt").string() + " "),
              0)
        << run.Trace();
    ASSERT_EQ(Count(Requests(run.Trace()), "15/0"), 1) << run.Trace();
    TalkCast cast;
    cast.sides[0] = TalkCast::Playing(0, 0);
    cast.kind = 3;
    const std::string name = cast.BackgroundName(); // "\face\ed_varo_..."
    ASSERT_EQ(name.rfind("\\face\\ed_varo", 0), 0u) << name;
    const plat::Image picture = StandInTexturePicture("Face/" + name.substr(6), 0, 1024, 2048);
    // The picture's 960 x 1280 texels at half size: the mean of the texels round a pixel.
    const auto shown = [&](int32_t x, int32_t y) {
        const int32_t u = int32_t(1.0f + (float(x) + 0.5f) * 958.0f / 480.0f),
                      v = int32_t(1.0f + (float(y) + 0.5f) * 1278.0f / 640.0f);
        int32_t sum[3] = {0, 0, 0};
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                for (int32_t c = 0; c < 3; ++c)
                    sum[c] +=
                        (picture.pixels[size_t(v + dy) * 1024 + size_t(u + dx)] >> (16 - 8 * c)) &
                        0xFF;
        return 0xFF000000u | uint32_t(sum[0] / 9) << 16 | uint32_t(sum[1] / 9) << 8 |
               uint32_t(sum[2] / 9);
    };
    const auto level = [](uint32_t c) {
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
    };
    // The sky above the window and right of the face, and the fields beside the window.
    const std::pair<int32_t, int32_t> probes[] = {{440, 40}, {300, 60}, {450, 300}, {470, 630}};
    Picture black, fading, up;
    ASSERT_TRUE(run.ReadCapture(790, &black));
    ASSERT_TRUE(run.ReadCapture(870, &fading));
    ASSERT_TRUE(run.ReadCapture(1000, &up));
    for (auto [x, y] : probes) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_TRUE(NearRgb(black.At(x, y), 0xFF000000u, 2));
        EXPECT_GT(level(fading.At(x, y)), level(black.At(x, y)) + 20);
        EXPECT_LT(level(fading.At(x, y)) + 20, level(up.At(x, y)));
        EXPECT_TRUE(NearRgb(up.At(x, y), shown(x, y), 10));
    }
}

// SCRIPT TEST (menu 0, row 5): ENDING, any scene, VARO and NULL, confirmed. SHOT pressed
// every half second from then on reads the talk, fast-forwards the staff roll and would
// walk the test's steps to the ending again. The roll is asked for once, runs to its end
// and asks for the game result, beside which no second ending starts either; the program
// ends cleanly.
TEST(DebugToolsRunTest, TheScriptTestsEndingRollsItsCreditsOnceWhileShotIsPressed) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::string script = ToTheEnding();
    script += TapsEvery("Z", 820, 9400, 30);
    std::ofstream(run.Root() / "ending.txt") << script;
    ASSERT_EQ(run.Run(9400, 0,
                      "VREK_LOG=1 VREK_DEBUG_MENU=1 VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" +
                          (run.Root() / "ending.txt").string() + " "),
              0)
        << run.Trace();
    const std::vector<std::string> taken = Requests(run.Trace());
    EXPECT_EQ(Count(taken, "9/106"), 1) << run.Trace();
    EXPECT_EQ(Count(taken, "15/0"), 1) << run.Trace();
    EXPECT_EQ(Count(taken, "16/0"), 1) << run.Trace();
    EXPECT_EQ(Count(taken, "12/1"), 1) << run.Trace();
}

} // namespace

// The loading screen under the real dispatcher: nothing until its picture has loaded, then
// the gradient, the picture and a bar growing 0.77 units a frame while request 1's load
// runs; it posts 1, 2 and 3/0 once, in that order, and request 2 takes it away.
#include "Game/Core/DrawPriority.h"
#include "tests/Game/Screen/NowLoadingProbe.h"
#include "tests/Game/Screen/ScreenFixture.h"
#include "tests/Game/Toolkit/WindowBorderProbe.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include <gtest/gtest.h>

namespace {

using screentest::ScreenFixture;

class LoadingHost : public ScreenFixture {};

TEST_F(LoadingHost, DrawsNothingUntilItsPictureLoadsThenGrowsItsBarWhileTheCommonLoadRuns) {
    SlowCommonLoad(40);
    StartGame();
    int32_t waitFrames = 0, shownFrames = 0, lastFrames = 0;
    for (int32_t i = 0; i < 200; ++i) {
        DrawFrame();
        NowLoading* nl = Loading();
        if (!nl) {
            if (shownFrames > 0) break; // request 2 took it
            continue;
        }
        const WindowBorder* bar = NowLoadingProbe(*nl).GetBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(NowLoadingProbe(*nl).GetImageQuad(), nullptr);
        const bool anyEntered = Entered(&NowLoadingProbe(*nl).GetBackground()) ||
                                Entered(&WindowBorderProbe(*bar).GetPrim()) ||
                                Entered(NowLoadingProbe(*nl).GetImageQuad());
        if (NowLoadingProbe(*nl).GetScreenState() <= NowLoading::kWaitLoad) {
            ++waitFrames;
            EXPECT_FALSE(anyEntered) << "frame " << Now();
            EXPECT_EQ(NowLoadingProbe(*nl).GetFrames(), 0);
            EXPECT_EQ(WindowFrameProbe(*bar).GetW(), 0.0f);
            continue;
        }
        if (!anyEntered) continue; // the frame on which loading ended
        ++shownFrames;
        // Everything at priority 1: the gradient, the picture's texture and quad, the bar.
        const std::vector<SGpObj*> bucket = list.Bucket(kPrioFade);
        const auto at = [&](const SGpObj* o) {
            return std::find(bucket.begin(), bucket.end(), o) - bucket.begin();
        };
        ASSERT_LT(at(&NowLoadingProbe(*nl).GetBackground()),
                  at(NowLoadingProbe(*nl).GetImageQuad()));
        ASSERT_LT(at(NowLoadingProbe(*nl).GetImageQuad()), at(&WindowBorderProbe(*bar).GetPrim()));
        ASSERT_LT(size_t(at(&WindowBorderProbe(*bar).GetPrim())), bucket.size());
        // The bar is one straight line sized by the frames drawn before this MAIN.
        EXPECT_EQ(NowLoadingProbe(*nl).GetFrames(), lastFrames + 1);
        lastFrames = NowLoadingProbe(*nl).GetFrames();
        EXPECT_EQ(WindowFrameProbe(*bar).GetW(), 0.77f * float(NowLoadingProbe(*nl).GetFrames()));
        EXPECT_EQ(WindowFrameProbe(*bar).GetH(), 0.0f);
        EXPECT_EQ(bar->GetX(), -240.0f);
        EXPECT_EQ(bar->GetY(), 269.0f);
    }
    EXPECT_GT(waitFrames, 0) << "the picture takes frames to load";
    EXPECT_GE(shownFrames, 40) << "shown while the common pictures load";
    EXPECT_EQ(Loading(), nullptr);
    ASSERT_NE(screentest::g_slowCommon, nullptr);
    EXPECT_EQ(screentest::g_slowCommon->GetState(), RSC_LOADED);
    // 2 waited for the common load; each request once, in order.
    Frame(10);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"3/3", "1/0", "2/0", "3/0"}));
    EXPECT_NE(Still("Notice"), nullptr);
}

TEST_F(LoadingHost, WithoutItsPictureItDrawsTheGradientAndBarAndStillPosts) {
    RemovePicture("startup/now_loading");
    SlowCommonLoad(10);
    StartGame();
    int32_t drawn = 0;
    for (int32_t i = 0; i < 60; ++i) {
        DrawFrame();
        NowLoading* nl = Loading();
        if (!nl || NowLoadingProbe(*nl).GetScreenState() <= NowLoading::kWaitLoad) continue;
        if (!Entered(&NowLoadingProbe(*nl).GetBackground())) continue;
        ++drawn;
        EXPECT_TRUE(Entered(&WindowBorderProbe(*NowLoadingProbe(*nl).GetBar()).GetPrim()));
        EXPECT_FALSE(Entered(NowLoadingProbe(*nl).GetImageQuad())) << "no texture to draw it with";
    }
    EXPECT_GT(drawn, 5);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"3/3", "1/0", "2/0", "3/0"}));
}

} // namespace

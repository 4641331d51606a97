// The small helpers the screens share, as one table of edge cases: the play-field edges,
// the window frame's immediate setters, the border's opacity, the linear tween and the
// result flag.
#include "Game/Core/Game.h"
#include "Game/Screen/ResultFlag.h"
#include "Game/Toolkit/LinearTween.h"
#include "Game/Toolkit/WindowBorder.h"
#include "tests/Game/Toolkit/WindowBorderProbe.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

LinearTween Tween(float from, float to, int32_t frames, uint8_t hold, int32_t steps) {
    LinearTween t;
    t.Set(from, to, frames, hold);
    for (int32_t i = 0; i < steps; ++i)
        t.Step();
    return t;
}

// The radius must be set before the size, since the size call works out the effective radius: the
// requested one, capped at 0.4 of the smaller side. For 100 x 50 the cap is 20, so 25 becomes 20
// and 5 stays 5; a height of 0 gives 0.
float RadiusAfterSize(float radius, float w, float h) {
    WindowFrame f;
    f.SetCornerRadius(radius);
    f.SetSize(w, h);
    return WindowFrameProbe(f).GetEffectiveRadius();
}

// Only the upper end is capped: 1.5 reads back as 1 and -0.2 passes unchanged. NaN also ends as 1.
float Alpha(float a) {
    WindowBorder b;
    b.SetAlpha(a);
    return WindowBorderProbe(b).GetAlpha();
}

TEST(ScreenHelpers, EdgeCases) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // Each row runs its own function inside the loop, so objects are built fresh and the
        // shared result flag is touched only when its row is reached.
        std::function<float()> got;
        float want;
    };
    const Case cases[] = {
        {"left edge", [] { return ScreenLeft(); }, -240.0f},
        {"right edge", [] { return ScreenRight(); }, 240.0f},
        {"top edge", [] { return ScreenTop(); }, -320.0f},
        {"bottom edge", [] { return ScreenBottom(); }, 320.0f},
        {"height 0, radius 0", [] { return RadiusAfterSize(0, 100, 0); }, 0.0f},
        {"height 0, radius 25", [] { return RadiusAfterSize(25, 100, 0); }, 0.0f},
        {"radius within 0.4 of the size", [] { return RadiusAfterSize(25, 100, 50); }, 20.0f},
        {"the requested radius when smaller", [] { return RadiusAfterSize(5, 100, 50); }, 5.0f},
        {"a new radius waits for the next size",
         [] {
             // The cap for 100 x 100 is 40, so 30 would fit; the answer stays 4 because no size
             // call follows.
             WindowFrame f;
             f.SetCornerRadius(4).SetSize(100, 100);
             f.SetCornerRadius(30);
             return WindowFrameProbe(f).GetEffectiveRadius();
         },
         4.0f},
        {"a position stands at once",
         [] {
             WindowFrame f;
             // The position call must replace the pending target too, or the Animate below would
             // move the frame towards (50, 60).
             f.AnimateTo(50, 60, 10, 10, 0.1f);
             f.SetPosition(-240, 269);
             f.Animate();
             return f.GetX() + WindowFrameProbe(f).GetTargetX() + f.GetY();
         },
         -240.0f - 240.0f + 269.0f},
        {"a size leaves no animation pending",
         [] {
             WindowFrame f;
             // Progress and speed add up to 2, and current, target and start widths are 77 each:
             // 233 in all.
             f.ResizeFrom(0, 0, 300, 300, 0.01f);
             f.SetSize(77, 0);
             return f.GetProgress() + f.GetSpeed() + WindowFrameProbe(f).GetW() +
                    WindowFrameProbe(f).GetTargetW() + f.GetStartW();
         },
         2.0f + 3 * 77.0f},
        {"alpha 1.5", [] { return Alpha(1.5f); }, 1.0f},
        {"alpha -0.2", [] { return Alpha(-0.2f); }, -0.2f},
        {"alpha NaN", [nan] { return Alpha(nan); }, 1.0f},
        {"alpha 1", [] { return Alpha(1.0f); }, 1.0f},
        {"tween 15 of 30 steps", [] { return Tween(0, 1, 30, 0, 15).Get(); }, 0.5f},
        {"tween 40 of 30 steps", [] { return Tween(0, 1, 30, 0, 40).Get(); }, 1.0f},
        {"tween 30 of 30 steps down", [] { return Tween(255, 0, 30, 0, 30).Get(); }, 0.0f},
        {"held tween", [] { return Tween(0.25f, 1, 30, 1, 100).Get(); }, 0.25f},
        {"released tween starts from frame 0",
         [] {
             // The ten held steps count for nothing, so one step after release gives 1/4.
             LinearTween t = Tween(0, 1, 4, 1, 10);
             t.SetHold(0);
             t.Step();
             return t.Get();
         },
         0.25f},
        {"finish on a held tween",
         [] {
             // Finishing works despite the hold and leaves it on: value 1, frame 30, hold 1.
             LinearTween t = Tween(0, 1, 30, 1, 3);
             t.Finish();
             return t.Get() + float(t.frame) + float(t.hold);
         },
         1.0f + 30.0f + 1.0f},
        {"finished, released and stepped",
         [] {
             // Steps after the finish must not carry the value beyond 1.
             LinearTween t = Tween(0, 1, 30, 1, 0);
             t.Finish();
             t.SetHold(0);
             t.Step();
             t.Step();
             return t.Get();
         },
         1.0f},
        {"tween of no length", [] { return Tween(3, 7, 0, 0, 1).Get(); }, 7.0f},
        {"result flag set",
         [] {
             // Cleared first, so a flag left set earlier cannot satisfy this row.
             ClearResultFlag();
             SetResultFlag();
             return float(GetResultFlag());
         },
         1.0f},
        {"result flag cleared",
         [] {
             SetResultFlag();
             ClearResultFlag();
             return float(GetResultFlag());
         },
         0.0f},
    };
    // Values are compared exactly, and a failing row does not stop the rest.
    for (const Case& c : cases)
        EXPECT_EQ(c.got(), c.want) << c.what;
}

} // namespace

/*
 * Exercises a callable that runs the function it was declared with until another is assigned, and
 * goes back to that function on a null assignment or a reset. Seams<T>() yields the same table on
 * repeated calls, so a change stays visible until the reset.
 */
#include "Game/Core/TestSeam.h"

#include "Game/Core/GameLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/TalkCalls.h"
#include "tests/Game/Core/TestSeamProbe.h"

#include <gtest/gtest.h>

namespace {

int32_t Twice(int32_t v) {
    return 2 * v;
}

struct ProbeCalls {
    TestSeam<int32_t(int32_t)> twice{&Twice};
};

TEST(TestSeamTest, ASeamRunsItsBodyUntilAStandInReplacesItAndNullOrResetPutsItBack) {
    ProbeCalls& c = Seams<ProbeCalls>();
    EXPECT_EQ(c.twice(21), 42);
    c.twice = [](int32_t v) { return v + 1; };
    EXPECT_EQ(c.twice(21), 22);
    // Replacing the call leaves the declared body in place, which is what null and reset restore.
    EXPECT_EQ(TestSeamProbe(c.twice).Body(), &Twice);
    c.twice = nullptr; // a seam is never empty
    EXPECT_EQ(c.twice(21), 42);
    c.twice = [](int32_t) { return 0; };
    ResetSeams<ProbeCalls>();
    EXPECT_EQ(c.twice(21), 42);
}

TEST(TestSeamTest, ResettingTheGameLinksPutsEveryTablesBodiesBack) {
    // One entry in each of three tables is changed, so a reset that skipped one would show.
    Seams<SoundCalls>().playSe = [](int32_t, int32_t, int32_t) {};
    Seams<HudCalls>().sideMayPause = [](int32_t) { return true; };
    Seams<TalkCalls>().runState = [] { return 3; };
    ResetGameLinks();
    EXPECT_EQ(TestSeamProbe(Seams<SoundCalls>().playSe).Get(), &PlayEffectVoice);
    EXPECT_EQ(TestSeamProbe(Seams<HudCalls>().sideMayPause).Get(), &hud::SideMayPause);
    EXPECT_EQ(TestSeamProbe(Seams<TalkCalls>().runState).Get(), &TalkRunState);
    // Without the resident HUD and a running talk player the bodies answer like nothing.
    EXPECT_FALSE(Seams<HudCalls>().sideMayPause(0));
    EXPECT_EQ(Seams<TalkCalls>().runState(), 0);
}

} // namespace

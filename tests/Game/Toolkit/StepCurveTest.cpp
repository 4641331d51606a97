/*
 * Steps a curve that holds each key's word until the next key, without blending between them.
 * Evaluate reads the current word and a state, then Step advances the clock by one; at the last
 * key's time the curve either stops or, when looping, starts again at 0.
 */
#include "Game/Toolkit/StepCurve.h"
#include "tests/Game/Toolkit/CurveClockProbe.h"

#include <gtest/gtest.h>

TEST(StepCurve, HoldsEachKeysWordAndTheLastOnceStopped) {
    StepCurve sc;
    sc.Create(2, 0);
    sc.SetKey(0, 0, 7);
    sc.SetKey(1, 5, 9);
    // State 0 is the frame on a key, 2 a frame between keys, and 1 the last frame before the next
    // key, here time 4 before the key at 5.
    const int32_t states[] = {0, 2, 2, 2, 1};
    for (int time = 0; time < 5; ++time) {
        uint32_t out = 0;
        int32_t state = -1;
        EXPECT_TRUE(sc.Evaluate(&out, &state));
        EXPECT_EQ(out, 7u) << time;
        EXPECT_EQ(state, states[time]) << time;
        sc.Step();
    }
    EXPECT_FALSE(sc.IsActive());
    EXPECT_EQ(sc.GetSegment(), 0);
    EXPECT_EQ(sc.GetTime(), 5);
    uint32_t out = 0;
    int32_t state = -1;
    sc.Evaluate(&out, &state);
    EXPECT_EQ(out, 9u);
}

TEST(StepCurve, LoopsAndIgnoresBadArguments) {
    StepCurve sc;
    uint32_t out = 0xDEAD;
    int32_t state = -7;
    EXPECT_TRUE(sc.Evaluate(&out, &state)); // never created: nothing written
    EXPECT_EQ(out, 0xDEADu);

    sc.Create(3, 1);
    sc.SetKey(0, 0, 0xFFFFFFFFu);
    sc.SetKey(1, 2, 1);
    sc.SetKey(2, 4, 2);
    sc.SetKey(3, 9, 99); // out of range
    sc.Create(0, 0);     // ignored
    EXPECT_EQ(CurveClockProbe(sc).GetKeyCount(), 3);
    // The clock shows times 0, 1, 2, 3 and then 0 again. Reaching the last key at 4 restarts the
    // loop at once, so that key's word 2 is never seen.
    const uint32_t expect[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 1};
    for (uint32_t want : expect) {
        sc.Evaluate(&out, &state);
        EXPECT_EQ(out, want);
        sc.Step();
    }
    EXPECT_TRUE(sc.IsActive());

    StepCurve one;
    one.Create(1, 0);
    one.SetKey(0, 0, 5);
    // With one key there is no segment to walk, so the first Step stops the curve and its word
    // holds.
    one.Step();
    one.Evaluate(&out, &state);
    EXPECT_EQ(out, 5u);
    EXPECT_FALSE(one.IsActive());
}

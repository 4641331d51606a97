#include "Game/Toolkit/KeyCurve.h"
#include "tests/Game/Toolkit/CurveClockProbe.h"

#include "Game/Toolkit/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Sample {
    float value;
    int32_t state;
};

Sample Eval(const KeyCurve& kc) {
    Sample s{-12345, -1};
    EXPECT_TRUE(kc.Evaluate(&s.value, &s.state));
    return s;
}

void StepTo(KeyCurve& kc, float time) {
    while (kc.GetTime() < time && kc.IsActive())
        kc.Step();
}

// Keys (0, 0) and (10, 100, linear).
void MakeRamp(KeyCurve& kc, bool loop) {
    kc.Create(2, loop);
    kc.SetKey(0, 0, 0, kCurveLinear);
    kc.SetKey(1, 10, 100, kCurveLinear);
}

} // namespace

TEST(KeyCurve, RampValuesAndStates) {
    KeyCurve kc;
    MakeRamp(kc, false);
    EXPECT_TRUE(kc.IsActive());

    struct Row {
        float time, value;
        int32_t state;
    } rows[] = {{0, 0, 0}, {1, 100.0f / 9, 2}, {5, 500.0f / 9, 2}, {9, 100, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        StepTo(kc, row.time);
        EXPECT_EQ(kc.GetTime(), row.time);
        EXPECT_EQ(kc.GetSegment(), 0);
        const Sample s = Eval(kc);
        EXPECT_FLOAT_EQ(s.value, row.value);
        EXPECT_EQ(s.state, row.state);
    }

    // The step that brings the clock to 10 stops the curve in segment 0.
    kc.Step();
    EXPECT_FALSE(kc.IsActive());
    EXPECT_EQ(kc.GetSegment(), 0);
    EXPECT_EQ(kc.GetTime(), 10);
    // Stopped, it holds the last key's value rather than running past it.
    EXPECT_EQ(Eval(kc).value, 100);
    kc.Step();
    EXPECT_EQ(kc.GetTime(), 10);
    EXPECT_EQ(Eval(kc).value, 100);
}

TEST(KeyCurve, LoopRestartsAtTimeZero) {
    KeyCurve kc;
    MakeRamp(kc, true);
    StepTo(kc, 9);
    kc.Step();
    EXPECT_TRUE(kc.IsActive());
    EXPECT_EQ(kc.GetTime(), 0);
    EXPECT_EQ(kc.GetSegment(), 0);
    const Sample s = Eval(kc);
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(s.state, 0);

    // The clock restarts at 0 even when the first key is later.
    KeyCurve late;
    late.Create(2, 1);
    late.SetKey(0, 3, 10, kCurveLinear);
    late.SetKey(1, 6, 40, kCurveLinear);
    for (int i = 0; i < 6; ++i)
        late.Step();
    EXPECT_EQ(late.GetTime(), 0);
    EXPECT_FLOAT_EQ(Eval(late).value, 10 + 30 * (-3.0f / 2)); // before the first key
}

TEST(KeyCurve, SegmentsPassOneKeyAtATime) {
    KeyCurve kc;
    kc.Create(3, 0);
    kc.SetKey(0, 0, 0, CurveEasing(99)); // the first key's kind is never used
    kc.SetKey(1, 10, 50, kCurveLinear);
    kc.SetKey(2, 20, 80, kCurveEaseOut);
    StepTo(kc, 10);
    EXPECT_EQ(kc.GetSegment(), 1);
    Sample s = Eval(kc);
    EXPECT_EQ(s.value, 50);
    EXPECT_EQ(s.state, 0);

    StepTo(kc, 15);
    EXPECT_FLOAT_EQ(Eval(kc).value, EaseOutSine(50, 80, 5.0f / 9));
    StepTo(kc, 20);
    EXPECT_FALSE(kc.IsActive());
    EXPECT_EQ(kc.GetSegment(), 1);
    EXPECT_EQ(Eval(kc).value, 80);
}

TEST(KeyCurve, KindsOfTheSegment) {
    struct Row {
        CurveEasing kind;
        float mid; // value at fraction 0.5 of 0 -> 100
    } rows[] = {{kCurveLinear, 50},
                {kCurveEaseInOut, 50},
                {kCurveEaseOut, 100 * std::sqrt(0.5f)},
                {kCurveEaseIn, 100 * (1 - std::sqrt(0.5f))}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        KeyCurve kc;
        kc.Create(2, 0);
        kc.SetKey(0, 0, 0, kCurveLinear);
        kc.SetKey(1, 11, 100, row.kind); // span 10: time 5 is the middle
        StepTo(kc, 5);
        EXPECT_NEAR(Eval(kc).value, row.mid, 1e-4f);
        StepTo(kc, 11);
        EXPECT_NEAR(Eval(kc).value, 100, 0);
    }
    // The in-out sine, not the tween's ease-in of the same number.
    KeyCurve kc;
    kc.Create(2, 0);
    kc.SetKey(0, 0, 0, kCurveLinear);
    kc.SetKey(1, 11, 100, kCurveEaseInOut);
    StepTo(kc, 2);
    EXPECT_FLOAT_EQ(Eval(kc).value, EaseInOutSine(0, 100, 0.2f));

    // An unknown kind leaves the output as it was, active or stopped.
    kc.SetKey(1, 11, 100, CurveEasing(7));
    float out = 3;
    int32_t state = -1;
    EXPECT_TRUE(kc.Evaluate(&out, &state));
    EXPECT_EQ(out, 3);
    EXPECT_EQ(state, 2);
    StepTo(kc, 11);
    kc.Evaluate(&out, &state);
    EXPECT_EQ(out, 3);
}

TEST(KeyCurve, CreateAndSetKeyIgnoreBadArguments) {
    KeyCurve kc;
    EXPECT_FALSE(kc.IsActive());
    EXPECT_EQ(CurveClockProbe(kc).GetKeyCount(), 0);
    float out = 7;
    int32_t state = 5;
    EXPECT_TRUE(kc.Evaluate(&out, &state)); // never created: nothing written
    EXPECT_EQ(out, 7);
    EXPECT_EQ(state, 5);
    kc.Step();
    EXPECT_EQ(kc.GetTime(), 0);

    MakeRamp(kc, false);
    StepTo(kc, 4);
    kc.Create(0, 1);
    kc.Create(-3, 1);
    EXPECT_EQ(CurveClockProbe(kc).GetKeyCount(), 2);
    EXPECT_EQ(kc.GetTime(), 4);
    kc.SetKey(-1, 0, 1000, kCurveLinear);
    kc.SetKey(2, 0, 1000, kCurveLinear);
    EXPECT_FLOAT_EQ(Eval(kc).value, 400.0f / 9);

    // Building again starts over with the new keys.
    EXPECT_TRUE(kc.SetLoop(true));
    kc.Create(2, 0);
    EXPECT_FALSE(CurveClockProbe(kc).IsLooping());
    EXPECT_EQ(kc.GetTime(), 0);
    EXPECT_EQ(kc.GetSegment(), 0);
    kc.SetKey(0, 0, 5, kCurveLinear);
    kc.SetKey(1, 3, 7, kCurveLinear);
    EXPECT_EQ(Eval(kc).value, 5);
    EXPECT_FALSE(kc.SetLoop(false));
}

TEST(KeyCurve, ShortSegmentsStayFinite) {
    // Keys one frame apart, and two keys at the same time, have no span to divide by.
    KeyCurve kc;
    kc.Create(4, 0);
    kc.SetKey(0, 0, 0, kCurveLinear);
    kc.SetKey(1, 1, 10, kCurveLinear);
    kc.SetKey(2, 1, 20, kCurveLinear);
    kc.SetKey(3, 5, 60, kCurveLinear);
    std::vector<Sample> seen;
    for (int i = 0; i < 8; ++i) {
        seen.push_back(Eval(kc));
        EXPECT_TRUE(std::isfinite(seen.back().value)) << i;
        kc.Step();
    }
    EXPECT_EQ(seen[0].value, 0);
    EXPECT_EQ(seen[0].state, 0);
    EXPECT_FALSE(kc.IsActive());
    EXPECT_EQ(Eval(kc).value, 60);

    // A single key: nothing to walk, its value holds.
    KeyCurve one;
    one.Create(1, 1);
    one.SetKey(0, 0, 42, kCurveLinear);
    one.Step();
    EXPECT_FALSE(one.IsActive());
    const Sample s = Eval(one);
    EXPECT_EQ(s.value, 42);
    EXPECT_EQ(s.state, 1);
}

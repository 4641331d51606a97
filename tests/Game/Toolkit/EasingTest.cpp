/*
 * Checks the easing functions as curves from one value to another over a fraction t, then the two
 * dispatchers that pick one by kind number. TweenEase and CurveEase each have their own numbering,
 * so a kind meant for one must not be handed to the other. Both answer an unknown kind with false
 * and leave the output untouched.
 */
#include "Game/Toolkit/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using EaseFn = float (*)(float, float, float);

} // namespace

TEST(Easing, KnownValues) {
    const float r = std::sqrt(0.5f); // sin and cos of 45 degrees
    struct Row {
        const char* name;
        EaseFn fn;
        float half; // fraction of the way at t = 0.5
    } rows[] = {
        {"Lerp", Lerp, 0.5f},
        {"EaseInSine", EaseInSine, 1 - r},
        {"EaseOutSine", EaseOutSine, r},
        {"EaseInOutSine", EaseInOutSine, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The range runs downwards and does not start at 0, so mixing up end value and distance
        // shows: halfway, Lerp gives 20 - 100 x 0.5 = -30.
        EXPECT_FLOAT_EQ(row.fn(20, -80, 0), 20);
        EXPECT_NEAR(row.fn(20, -80, 1), -80, 1e-5f);
        EXPECT_NEAR(row.fn(20, -80, 0.5f), 20 - 100 * row.half, 1e-4f);
    }
    EXPECT_NEAR(EaseInSine(0, 1, 0.5f), 0.29289f, 1e-5f);
    EXPECT_FLOAT_EQ(EaseInOutSine(0, 100, 0.25f), 50 - 50 * r);
}

// Callers that must stay between the two ends have to clamp t themselves.
TEST(Easing, FractionIsNotClamped) {
    EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Lerp(0, 10, -0.5f), -5);
    EXPECT_NEAR(EaseInOutSine(0, 100, 2), 0, 1e-4f); // a full cosine period back to a
    EXPECT_NEAR(EaseOutSine(0, 100, 2), 0, 1e-4f);   // sin of half a turn
    EXPECT_NEAR(EaseInSine(0, 100, 2), 200, 1e-4f);  // 1 - cos of half a turn
}

TEST(Easing, TheTwoKindNumberings) {
    using Dispatch = bool (*)(int32_t, float, float, float, float*);
    struct Row {
        const char* numbering;
        Dispatch ease;
        int32_t kind;
        float value; // of 0 -> 100 at t = 0.25; -1: unknown, left as it was
    } rows[] = {
        {"tween", TweenEase, kEaseLinear, Lerp(0, 100, 0.25f)},
        {"tween", TweenEase, kEaseIn, EaseInSine(0, 100, 0.25f)},
        {"tween", TweenEase, kEaseOut, EaseOutSine(0, 100, 0.25f)},
        {"tween", TweenEase, kEaseInOut, -1},
        {"tween", TweenEase, -1, -1},
        {"curve", CurveEase, kCurveLinear, Lerp(0, 100, 0.25f)},
        {"curve", CurveEase, kCurveEaseInOut, EaseInOutSine(0, 100, 0.25f)},
        {"curve", CurveEase, kCurveEaseOut, EaseOutSine(0, 100, 0.25f)},
        {"curve", CurveEase, kCurveEaseIn, EaseInSine(0, 100, 0.25f)},
        {"curve", CurveEase, kCurveEaseIn + 1, -1},
        {"curve", CurveEase, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.numbering << " " << row.kind);
        // -1 lies outside 0 to 100, so it can mark an untouched output. Exact comparison works
        // because the expected values come from the same functions with the same arguments.
        float out = -1;
        EXPECT_EQ(row.ease(row.kind, 0, 100, 0.25f, &out), row.value != -1);
        EXPECT_EQ(out, row.value);
    }
}

/*
 * Steps a tween by whole frames and checks the position and colour it interpolates. Frames divided
 * by length give the progress, which stops at 1, and the position and colour are worked out from
 * it when their getters are called. The getters return pointers to the tween's own current values,
 * so those fields stay as they were until the next getter call. Reversing swaps the end points and
 * starts again from frame 0.
 */
#include "Game/Toolkit/Tween.h"

#include "Game/Toolkit/Easing.h"

#include <gtest/gtest.h>

namespace {

Tween Make(int32_t frames, SineEasing kind) {
    const SVec2 a(10, 20), b(110, -80);
    const SVec4 ca(0, 0, 0, 1), cb(1, 0.5f, 0.25f, 0);
    Tween tw;
    tw.Init(&a, &b, &ca, &cb, frames, kind);
    return tw;
}

void StepN(Tween& tw, int n) {
    for (int i = 0; i < n; ++i)
        tw.Step();
}

} // namespace

TEST(Tween, LinearRunToTheEndAndStays) {
    Tween tw = Make(30, kEaseLinear);
    EXPECT_EQ(tw.frame, 0);
    EXPECT_EQ(tw.Progress(), 0);
    SVec2* p = tw.GetPosition();
    EXPECT_EQ(p, &tw.current);
    EXPECT_EQ(p->x, 10);
    EXPECT_EQ(p->y, 20);

    StepN(tw, 15);
    // 15 of 30 frames is a progress of 0.5, so x is 10 + 100 * 0.5 = 60, and w falls from 1 to
    // 0.5.
    EXPECT_FLOAT_EQ(tw.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(tw.GetPosition()->x, 60);
    EXPECT_FLOAT_EQ(tw.GetColor()->y, 0.25f);
    EXPECT_FLOAT_EQ(tw.GetColor()->w, 0.5f);

    StepN(tw, 30); // 45 steps of a 30-frame tween
    // The frame count runs on past the length; only the progress is capped.
    EXPECT_EQ(tw.frame, 45);
    EXPECT_EQ(tw.Progress(), 1.0f);
    EXPECT_FLOAT_EQ(tw.GetPosition()->x, 110);
    EXPECT_FLOAT_EQ(tw.GetPosition()->y, -80);
    const SVec4* c = tw.GetColor();
    EXPECT_EQ(c, &tw.currentColor);
    EXPECT_FLOAT_EQ(c->x, 1);
    EXPECT_FLOAT_EQ(c->y, 0.5f);
    EXPECT_FLOAT_EQ(c->z, 0.25f);
    EXPECT_FLOAT_EQ(c->w, 0);
}

TEST(Tween, SineKindsPerComponent) {
    // The ease-in: a + (b - a)(1 - cos 45 degrees) at progress 0.5.
    Tween in = Make(30, kEaseIn);
    StepN(in, 15);
    // 1 - cos 45 degrees is 0.29289, so x is about 39.29 and y about -9.29.
    EXPECT_NEAR(in.GetPosition()->x, 10 + 0.29289f * 100, 1e-3f);
    EXPECT_NEAR(in.GetPosition()->y, 20 - 0.29289f * 100, 1e-3f);
    EXPECT_NEAR(in.GetColor()->x, 0.29289f, 1e-5f);

    Tween out = Make(30, kEaseOut);
    StepN(out, 10);
    EXPECT_FLOAT_EQ(out.GetPosition()->x, EaseOutSine(10, 110, 10.0f / 30));
    EXPECT_FLOAT_EQ(out.GetColor()->w, EaseOutSine(1, 0, 10.0f / 30));
}

TEST(Tween, UnknownKindLeavesCurrentValues) {
    Tween tw = Make(30, kEaseInOut); // beyond a tween's kinds
    // These values lie outside both ranges, so any write by the getters would show.
    tw.current.Set(-1, -2);
    tw.currentColor.Set(9, 9, 9, 9);
    StepN(tw, 10);
    EXPECT_EQ(tw.GetPosition()->x, -1);
    EXPECT_EQ(tw.GetPosition()->y, -2);
    EXPECT_EQ(*tw.GetColor(), SVec4(9, 9, 9, 9));
}

TEST(Tween, ReverseRunsBackFromFrameZero) {
    Tween tw = Make(30, kEaseLinear);
    StepN(tw, 10);
    // Moves current.x to about 43.3 first, so the 10 found after the reversal must come from
    // Reverse.
    tw.GetPosition();
    tw.Reverse();
    EXPECT_EQ(tw.frame, 0);
    EXPECT_EQ(tw.kind, kEaseLinear);
    EXPECT_EQ(tw.start.x, 110);
    EXPECT_EQ(tw.end.x, 10);
    // The current values are set to the former start until the next evaluation.
    EXPECT_EQ(tw.current.x, 10);
    EXPECT_EQ(tw.current.y, 20);
    EXPECT_EQ(tw.currentColor, SVec4(0, 0, 0, 1));
    EXPECT_EQ(tw.startColor, SVec4(1, 0.5f, 0.25f, 0));

    EXPECT_EQ(tw.GetPosition()->x, 110); // from the former end
    StepN(tw, 30);
    EXPECT_FLOAT_EQ(tw.GetPosition()->x, 10);
    EXPECT_FLOAT_EQ(tw.GetColor()->w, 1);
}

TEST(Tween, NoLengthIsAlreadyFinished) {
    for (int32_t frames : {0, -5}) {
        Tween tw = Make(frames, kEaseLinear);
        EXPECT_EQ(tw.Progress(), 1.0f);
        EXPECT_FLOAT_EQ(tw.GetPosition()->x, 110);
        EXPECT_FLOAT_EQ(tw.GetColor()->x, 1);
    }
    Tween tw = Make(30, kEaseLinear);
    // One more step at the largest int32_t must hold the count, not wrap it to a negative frame.
    tw.frame = INT32_MAX;
    tw.Step();
    EXPECT_EQ(tw.frame, INT32_MAX);
    EXPECT_EQ(tw.Progress(), 1.0f);
}

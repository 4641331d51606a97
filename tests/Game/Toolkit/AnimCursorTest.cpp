/*
 * Drives the cursor over short hand-made lists and checks the entry and frame it shows, its time
 * and its loop count. Init binds a list and the loop flag and has to come before Advance, which
 * takes steps in either direction. The cursor keeps pointers into the list, so the list must
 * outlive it.
 */
#include "Game/Toolkit/AnimCursor.h"

#include <gtest/gtest.h>

namespace {

// The cursor only passes frame pointers on; distinct addresses stand for three frames.
int g_frameStore[3];
const SpriteFrame* Frame(int i) {
    return reinterpret_cast<const SpriteFrame*>(&g_frameStore[i]);
}

// Durations 1, 2 and 1, then the end entry.
AnimEntry g_list[4] = {{Frame(0), 1.0f, 1}, {Frame(1), 2.0f, 1}, {Frame(2), 1.0f, 1}, {}};

} // namespace

TEST(AnimCursor, InitCountsEntriesUpToTheEnd) {
    g_list[3].InitEnd(0);
    AnimCursor c;
    c.Init(g_list, 1);
    EXPECT_EQ(c.entryCount, 3);
    EXPECT_EQ(c.total, 4.0f);
    EXPECT_EQ(c.frame, Frame(0));
    EXPECT_EQ(c.entry, g_list);
    EXPECT_EQ(c.entryEnd, 1.0f);
}

TEST(AnimCursor, LoopsForwardsAndCountsWholeLoops) {
    AnimCursor c;
    c.Init(g_list, 1);
    // A time on a boundary belongs to the next entry: 1.0 already shows frame 1, and 4.0 wraps to
    // frame 0.
    const int frames[5] = {1, 1, 2, 0, 1};
    const int loops[5] = {0, 0, 0, 1, 1};
    for (int step = 0; step < 5; ++step) {
        c.Advance(1.0f);
        EXPECT_EQ(c.frame, Frame(frames[step])) << "after " << step + 1;
        EXPECT_EQ(c.loopCount, loops[step]) << "after " << step + 1;
    }
}

TEST(AnimCursor, ClampsWithoutLoop) {
    AnimCursor c;
    c.Init(g_list, 0);
    // Without looping the time stops at the total, 4, where it equals entryEnd; reaching the end
    // still counts as one loop.
    c.Advance(10.0f);
    EXPECT_EQ(c.frame, Frame(2));
    EXPECT_EQ(c.entry, g_list + 2);
    EXPECT_EQ(c.time, 4.0f);
    EXPECT_EQ(c.entryStart, 3.0f);
    EXPECT_EQ(c.entryEnd, 4.0f);
    EXPECT_EQ(c.loopCount, 1);
}

TEST(AnimCursor, StepsBackwards) {
    AnimCursor c;
    c.Init(g_list, 1);
    // 0 - 0.5 wraps to 4 - 0.5 = 3.5; the next step back gives 2.5, inside the entry from 1 to 3.
    c.Advance(-0.5f);
    EXPECT_EQ(c.frame, Frame(2));
    EXPECT_EQ(c.time, 3.5f);
    EXPECT_EQ(c.entryStart, 3.0f);
    EXPECT_EQ(c.loopCount, 0) << "backward wraps are not counted";
    c.Advance(-1.0f);
    EXPECT_EQ(c.frame, Frame(1));
    EXPECT_EQ(c.entryStart, 1.0f);
    EXPECT_EQ(c.entryEnd, 3.0f);

    c.Init(g_list, 0);
    c.Advance(-0.5f);
    EXPECT_EQ(c.frame, Frame(0));
    EXPECT_EQ(c.time, 0.0f);
    EXPECT_EQ(c.loopCount, 0);
}

TEST(AnimCursor, PassesMarkersForwards) {
    // The null frame is a marker: it ends the count, but Advance goes past it, so entryCount is
    // not the list's length.
    AnimEntry list[4] = {{Frame(0), 1.0f, 1}, {nullptr, 0.0f, 1}, {Frame(1), 1.0f, 1}, {}};
    AnimCursor c;
    c.Init(list, 1);
    EXPECT_EQ(c.entryCount, 1) << "the count stops at the marker";
    c.Advance(1.0f);
    EXPECT_EQ(c.entry, list + 2);
    EXPECT_EQ(c.frame, Frame(1));
}

TEST(AnimCursor, ListsThatCannotAdvanceStayPut) {
    AnimEntry empty[1] = {{}};
    // With a total of 0 no step can use up time, so Advance must return instead of circling for
    // ever.
    AnimEntry zero[3] = {{Frame(0), 0.0f, 1}, {Frame(1), 0.0f, 1}, {}};
    AnimCursor c;
    c.Init(empty, 1);
    EXPECT_EQ(c.frame, nullptr);
    EXPECT_EQ(c.entryCount, 0);
    c.Advance(1.0f);
    EXPECT_EQ(c.entry, empty) << "never past the end entry";
    c.Init(zero, 1);
    c.Advance(1.0f);
    c.Advance(-1.0f);
    EXPECT_EQ(c.frame, Frame(0));
    EXPECT_EQ(c.loopCount, 0);
    AnimCursor unbound;
    unbound.Init(nullptr, 1);
    unbound.Advance(1.0f);
    EXPECT_EQ(unbound.frame, nullptr);
}

TEST(AnimCursor, OneLongStepEqualsManyShortOnes) {
    for (float step : {9.0f, -9.0f, 8.0f}) {
        AnimCursor many, one;
        many.Init(g_list, 1);
        one.Init(g_list, 1);
        const int n = int(step > 0 ? step : -step);
        for (int i = 0; i < n; ++i)
            many.Advance(step > 0 ? 1.0f : -1.0f);
        one.Advance(step);
        EXPECT_EQ(one.entry, many.entry) << step;
        EXPECT_EQ(one.time, many.time) << step;
        EXPECT_EQ(one.loopCount, many.loopCount) << step;
    }
    AnimCursor c;
    c.Init(g_list, 1);
    // A float this large does not change when 4 is subtracted, so taking off one loop at a time
    // would never finish.
    c.Advance(1.0e30f);
    EXPECT_GE(c.time, c.entryStart);
    EXPECT_LT(c.time, c.entryEnd);
}

#include "Vrek/Graphic/SGpFrameSeq.h"

#include "tests/Vrek/Graphic/SGpFrameSeqProbe.h"

#include <gtest/gtest.h>

namespace {

const SGpFrameEntry kTwo[] = {{1, 4.0f}, {2, 4.0f}, {0, 0.0f}};

TEST(SGpFrameSeq, InitCountsEntriesAndTotal) {
    const SGpFrameEntry list[] = {{7, 2.0f}, {8, 0.0f}, {9, 3.5f}, {0, 99.0f}};
    SGpFrameSeq s;
    s.Init(list);
    EXPECT_EQ(s.GetEntryCount(), 3);
    EXPECT_EQ(s.GetLength(), 5.5f);
    EXPECT_EQ(s.GetFrame(), 7u);
    EXPECT_EQ(SGpFrameSeqProbe(s).GetSegmentEnd(), 2.0f);
    // The zero-length entry is passed over within one advance.
    s.Advance(2.5f);
    EXPECT_EQ(s.GetFrame(), 9u);
    EXPECT_EQ(SGpFrameSeqProbe(s).GetSegmentStart(), 2.0f);
}

TEST(SGpFrameSeq, ForwardAndBackwardWithAndWithoutLoop) {
    struct Case {
        uint8_t loop;
        float start, dt;
        uintptr_t frame;
        float time;
        int32_t loops;
    } cases[] = {
        {1, 0.0f, 9.0f, 1, 1.0f, 1},  // wraps once
        {0, 0.0f, 9.0f, 2, 8.0f, 1},  // stops on the last entry
        {1, 0.0f, -1.0f, 2, 7.0f, 0}, // back past the start wraps to the end
        {0, 0.0f, -1.0f, 1, 0.0f, 0}, // without loop stays at the start
        {1, 0.0f, 5.0f, 2, 5.0f, 0},  // second entry
        {1, 6.0f, -3.0f, 1, 3.0f, 0}, // back into the first entry
        {1, 0.0f, 17.0f, 1, 1.0f, 2}, // two passes
    };
    for (const Case& c : cases) {
        SGpFrameSeq s;
        s.Init(kTwo);
        s.SetLoop(c.loop);
        if (c.start != 0.0f) s.Advance(c.start);
        s.Advance(c.dt);
        EXPECT_EQ(s.GetFrame(), c.frame) << c.dt;
        EXPECT_EQ(SGpFrameSeqProbe(s).GetTime(), c.time) << c.dt;
        EXPECT_EQ(s.GetLoops(), c.loops) << c.dt;
    }
}

TEST(SGpFrameSeq, SeekClampsAndWrapsAtTheTotal) {
    SGpFrameSeq s;
    s.Init(kTwo);
    s.Seek(8.0f);
    EXPECT_EQ(s.GetFrame(), 1u);
    EXPECT_EQ(SGpFrameSeqProbe(s).GetTime(), 0.0f);
    EXPECT_EQ(s.GetLoops(), 1);
    s.Seek(-5.0f);
    EXPECT_EQ(SGpFrameSeqProbe(s).GetTime(), 0.0f);
    s.Seek(100.0f); // clamped to the total, which wraps
    EXPECT_EQ(s.GetLoops(), 2);
}

TEST(SGpFrameSeq, ZeroTotalAndEmptyListsNeverHang) {
    const SGpFrameEntry zero[] = {{5, 0.0f}, {6, 0.0f}, {0, 0.0f}};
    SGpFrameSeq s;
    s.Init(zero);
    s.Advance(10.0f); // looping, but nothing to loop over: ends on the last entry
    EXPECT_EQ(s.GetFrame(), 6u);
    EXPECT_EQ(s.GetLoops(), 1);
    s.Advance(-3.0f);
    EXPECT_EQ(s.GetFrame(), 5u);

    const SGpFrameEntry empty[] = {{0, 0.0f}};
    SGpFrameSeq e;
    e.Init(empty);
    e.Advance(3.0f);
    EXPECT_EQ(e.GetEntryCount(), 0);
    EXPECT_EQ(e.GetFrame(), 0u);
}

} // namespace

#include "Sound/BgmRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> RampLevels(int32_t direction, int32_t steps, int32_t peak) {
    BgmRampStart(123, direction, steps, peak);
    std::vector<int32_t> levels;
    for (int32_t level; (level = BgmRampStep()) != kBgmRampDone;) {
        levels.push_back(level);
        if (levels.size() > 64) break;
    }
    return levels;
}

TEST(BgmRamp, TwoSegmentsThroughTheMidpointInEitherDirection) {
    struct Case {
        int32_t direction, steps, peak;
        std::vector<int32_t> levels;
    } cases[] = {
        // Midpoint (-999 + 0) / 2 = -499, reached after half of the steps; every level is
        // truncated toward zero, so the two directions are not mirror images.
        {0, 4, 0, {-749, -499, -250, 0}},
        {1, 4, 0, {-249, -499, -749, -999}},
        // Odd: two steps to the midpoint -599, three on to the far end.
        {0, 5, -200, {-799, -599, -466, -333, -200}},
        {1, 5, -200, {-399, -599, -732, -865, -999}},
        {0, 1, 0, {0}},
        {1, 2, 1000, {0, -999}},
        {0, 0, 0, {}},
        {0, -3, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RampLevels(c.direction, c.steps, c.peak), c.levels)
            << "direction " << c.direction << ", " << c.steps << " steps, peak " << c.peak;
}

TEST(BgmRamp, StaysDoneUntilRestarted) {
    BgmRampStart(0, 0, 2, 0);
    EXPECT_EQ(BgmRampStep(), -499);
    EXPECT_EQ(BgmRampStep(), 0);
    EXPECT_EQ(BgmRampStep(), kBgmRampDone);
    EXPECT_EQ(BgmRampStep(), kBgmRampDone);
    EXPECT_LT(kBgmRampDone, 0);
    // A new start replaces a ramp under way.
    BgmRampStart(0, 1, 3, 0);
    EXPECT_EQ(BgmRampStep(), -499);
    BgmRampStart(0, 0, 2, -1);
    EXPECT_EQ(BgmRampStep(), -500);
    EXPECT_EQ(BgmRampStep(), -1);
    EXPECT_EQ(BgmRampStep(), kBgmRampDone);
}

} // namespace

/*
 * Checks that volume percents turn back into levels from -10 to 10, percents between two steps
 * included.
 */
#include "Game/Core/VolumeLevel.h"

#include <gtest/gtest.h>

#include <utility>

TEST(VolumeLevel, PercentToLevelInvertsTheLevelTable) {
    // The table is built before either conversion is called.
    BuildVolumePercentTable();
    const std::pair<int32_t, int32_t> cases[] = {
        {100, 10}, {99, 9}, {98, 9}, {97, 8}, {29, -9}, {28, -10}, {0, -10}, {75, 0}, {74, -1},
    };
    for (auto [percent, level] : cases)
        EXPECT_EQ(VolumePercentToLevel(percent), level) << percent;
    // The round trip must return all 21 levels unchanged.
    for (int32_t level = -10; level <= 10; ++level)
        EXPECT_EQ(VolumePercentToLevel(VolumeLevelToPercent(level)), level) << level;
}

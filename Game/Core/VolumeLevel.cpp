/*
 * Converts volume levels to percents by one table and back by its inverse, which
 * BuildVolumePercentTable fills from it.
 */
#include "Game/Core/VolumeLevel.h"

#include <algorithm>

namespace {

constexpr int32_t kLevelToPercent[21] = {0,  29, 38, 46, 51, 56, 61, 65, 68, 72, 75,
                                         78, 80, 84, 86, 89, 91, 93, 96, 98, 100};
int32_t g_percentToLevel[101] = {};

} // namespace

int32_t VolumeLevelToPercent(int32_t level) {
    // Level 0 reads entry 10, which is 75.
    return kLevelToPercent[std::clamp(level, kVolumeLevelMin, kVolumeLevelMax) - kVolumeLevelMin];
}

// Percents 29 to 37 all become level -9, because 38 starts level -8.
void BuildVolumePercentTable() {
    // Levels -10..9 cover the percents from their value up to the next level's value - 1.
    for (int32_t i = 0; i < 20; ++i)
        for (int32_t p = kLevelToPercent[i]; p < kLevelToPercent[i + 1]; ++p)
            g_percentToLevel[p] = i + kVolumeLevelMin;
    g_percentToLevel[100] = kVolumeLevelMax;
}

int32_t VolumePercentToLevel(int32_t percent) {
    return g_percentToLevel[std::clamp(percent, 0, 100)];
}

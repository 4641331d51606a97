#pragma once
// Volume steps of the option screens: level -10..10 to percent and back.
#include <cstdint>

inline constexpr int32_t kVolumeLevelMin = -10;
inline constexpr int32_t kVolumeLevelMax = 10;

// Percent of a level (-10..10); levels outside clamp to the ends.
int32_t VolumeLevelToPercent(int32_t level);
// Fills the percent-to-level table (the Game's INIT does it once).
void BuildVolumePercentTable();
// The level of a percent (0..100, clamped) by the table; 0 before the table is built.
int32_t VolumePercentToLevel(int32_t percent);

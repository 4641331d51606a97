#pragma once
// The grade of a cleared stage from its seven figures: 0 (best) to 7, or 8 to 15 when any
// continue was used in the play.
#include <cstdint>

// The seven figures' points added, before a negative sum is taken as 0 (-80 to 120).
// stageScore is in tens of points, as the score is kept.
int32_t ResultPointSum(int32_t itemCount, uint32_t damage, uint32_t continues, int32_t actionCount,
                       uint32_t stageScore, int32_t bossKills, int32_t timeUnits);
int32_t CalcResultGrade(int32_t itemCount, uint32_t damage, uint32_t continues, int32_t actionCount,
                        uint32_t stageScore, int32_t bossKills, int32_t timeUnits);

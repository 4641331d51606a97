#pragma once
// The whole style table of the stand-in pictures: the rows of play (StandInPlayStyles.h),
// then the rows whose cells come from the tables of a later layer (the stage boss's
// sprites, the staff roll's lights), then stage one's lists (StandInStageOne.h).
#include "tools/datakit/lib/StandInPlayStyles.h"

#include <cstdint>
#include <string>

// The first row of the whole table for image `image` of the list; null when none (another
// painter draws it, or it is a labelled panel).
const StandInStyle* FindStandInStyle(const std::string& listName, uint32_t image);

#pragma once
// Stand-in pictures of the result screens, on the cells of the game's layouts: the stage
// result's "common/s_result" (row captions, panel captions, the grades' letters and names,
// the gauge's marks, frame and end) and the game result's "common/gresult" (row captions,
// the classes and titles as lettered badges). Glyph cells are left to the glyphs.
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <vector>

void PaintResultArt(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);

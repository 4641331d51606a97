#pragma once
// Stand-in pictures of the result screens, on the cells of the game's layouts: the stage
// result's "common/s_result" (row plates, panel captions, the grades' letters and names,
// the gauge's marks, frame and end) and the game result's "common/gresult" (row plates,
// the classes as insignia, the titles as lettered badges). The game writes the rows'
// captions and the class itself, so their pictures never repeat the words. Glyph cells
// are left to the glyphs.
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <vector>

void PaintResultArt(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);

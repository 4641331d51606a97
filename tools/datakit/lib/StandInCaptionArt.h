#pragma once
// Stand-in pictures of the two captions over the running stage, drawn on the cells the
// game cuts from their atlases (Game/Screen/StageOverlayLayout.cpp): the stage caption's
// column of square tiles lettered S T A G E, the plates its digits sit on and the
// separator bar; the music caption's strips, each a note mark and its title's lettering;
// the tutorial's button diagram.
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <vector>

// "Module/k3_e04": tiles, separator and plates painted, the digits left to the glyphs.
void PaintStageCaption(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);
// "common/k3_i04": every cell a title strip.
void PaintMusicCaption(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);
// "module/tutorial/button": the buttons lit and unlit, their labels and the pointing mark.
void PaintTutorialButtons(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);

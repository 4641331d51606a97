#pragma once
// The stand-in picture of the ranking browser's texture "module/srank": row backgrounds,
// portraits, side badges, the emblem, captions and banner, on the cells of
// StandInRankCells.h that the kit's "srank01" and "srank02" packs cut.
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <string>
#include <vector>

// Every cell of the two packs on the texture, labelled with what it shows.
std::vector<FrontEndArtCell> RankArtCells(const std::string& list, uint32_t image);
void PaintRankArt(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);

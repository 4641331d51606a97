#pragma once
// The HUD's pieces, cut where the HUD's cell table cuts them: white digits edged dark,
// each side's plate behind its score, the captions' words, the bomb and ship marks in
// their side's colours over dark slots, the join portraits, the tension gauge's frames,
// the multiplier badges, the boss gauge's frame ends and the banners' words.
#include "tools/datakit/lib/Canvas.h"
#include "tools/datakit/lib/StandInPainters.h"

#include <cstdint>
#include <vector>

// Paints HUD cell p.code into its rectangle.
void PaintStandInHudPiece(Canvas& canvas, const KitRect& cell, const StandInPaint& p);

// The rectangles and cell numbers of the HUD cells on HUD image `hudImage` (HudImage).
std::vector<KitRect> StandInHudCells(uint32_t hudImage);
std::vector<uint32_t> StandInHudCodes(uint32_t hudImage);

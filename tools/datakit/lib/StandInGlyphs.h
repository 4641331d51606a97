#pragma once
// The letters of the sprite-font images: one character of the project's free face, bold,
// scaled so that its ink fills the glyph's ink box exactly, in a colour running from the
// main colour at the top to the second at the bottom, or in the main colour with a dark
// edge of the second one pixel wide inside the box. The shared fallback glyph is an open
// box; a space draws nothing.
#include "tools/datakit/lib/Canvas.h"
#include "tools/datakit/lib/StandInPainters.h"

// Paints the character p.code into the ink box; false when the face has no picture for it.
bool PaintStandInGlyph(Canvas& canvas, const KitRect& ink, const StandInPaint& p, bool edged);

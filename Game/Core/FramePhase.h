#pragma once
// Random phases of looping frame sequences. A seek to exactly the sequence's length would
// wrap to the first cell and count a finished pass; a phase there lands on the last real
// cell instead, within the first pass.
#include "Vrek/Graphic/SGpFrameSeq.h"

// Seeks a sequence just initialised to t frames (clamped to 0..length) without wrapping.
void SeekPhase(SGpFrameSeq& seq, float t);

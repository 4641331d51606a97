#pragma once
// What every eased model effect does alike, whoever pools it: its model hung on its own
// frame with texture 0 of its image, additive by the start colour's opacity, and each
// frame its materials' texture scroll stepped and its scale and opacity eased from start
// to end over its life, flat in z on its placement.
#include "Game/Effect/EfxRecords.h"

class SRsc;

// Binds the model (null or not a model: none), hangs its root on m.frame, attaches texture
// 0 of the image and counts the image's textures as the materials to scroll. Reads
// m.startColour, so it is set first.
void HangModelEffect(EfxModel& m, SRsc* model, SRsc* image);
// One frame of a live effect: false once its life is over (the caller deletes it).
bool StepModelEffect(EfxModel& m);

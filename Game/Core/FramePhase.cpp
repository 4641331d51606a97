#include "Game/Core/FramePhase.h"

void SeekPhase(SGpFrameSeq& seq, float t) {
    const float length = seq.GetLength();
    const int32_t count = seq.GetEntryCount();
    if (count > 0 && length > 0.0f && t >= length) {
        // The start of the last entry: the sequence's first entry is current after Init.
        const SGpFrameEntry* last = seq.GetEntry() + (count - 1);
        t = length - last->duration;
    }
    seq.Seek(t);
}

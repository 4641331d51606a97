#include "Game/Toolkit/LinearTween.h"

#include "Game/Toolkit/Easing.h"

void LinearTween::Set(float from_, float to_, int32_t frames_, uint8_t hold_) {
    from = value = from_;
    to = to_;
    frames = frames_;
    frame = 0;
    hold = hold_;
}

void LinearTween::Step() {
    if (hold) return;
    if (frames <= 0) {
        // Would divide by zero; such a tween has nothing to run through.
        value = to;
        return;
    }
    if (frame < frames) ++frame;
    value = Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames));
}

void LinearTween::Finish() {
    value = to;
    frame = frames;
}

#pragma once
// A fixed-length interpolation of a 2D position and an RGBA colour, stepped one frame at a
// time. Plain data; the current values are set by the first evaluation.
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct Tween {
    SVec2 start;
    SVec2 end;
    SVec2 current;
    SVec4 startColor;
    SVec4 endColor;
    SVec4 currentColor;
    int32_t kind;   // SineEasing up to kEaseOut; others leave the current values
    int32_t frame;  // frames stepped so far
    int32_t frames; // the length

    void Init(const SVec2* startPos, const SVec2* endPos, const SVec4* startCol,
              const SVec4* endCol, int32_t length, SineEasing easingKind);
    // One frame on; the counter has no upper bound but saturates rather than overflow.
    Tween& Step() {
        if (frame < INT32_MAX) ++frame;
        return *this;
    }
    // min(frame / frames, 1.0); a tween of no length counts as finished.
    float Progress() const;
    SVec2* GetPosition();
    SVec4* GetColor();
    // Runs back from the former end towards the former start, from frame 0.
    Tween& Reverse();
};

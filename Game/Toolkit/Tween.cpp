/*
 * Evaluates a tween on demand: the getters turn the frame counter into a progress, ease each
 * component into the current members and return pointers to those, so the next evaluation changes
 * what the caller sees.
 */
#include "Game/Toolkit/Tween.h"

#include "Game/Toolkit/Easing.h"

#include <utility>

void Tween::Init(const SVec2* startPos, const SVec2* endPos, const SVec4* startCol,
                 const SVec4* endCol, int32_t length, SineEasing easingKind) {
    start = *startPos;
    end = *endPos;
    startColor = *startCol;
    endColor = *endCol;
    frames = length;
    kind = easingKind;
    frame = 0;
}

float Tween::Progress() const {
    if (frames <= 0) return 1.0f; // nothing to divide by: already at the end
    // The counter keeps running past the length, so frame 12 of 10 gives 1.2, held at 1.
    const float p = static_cast<float>(frame) / static_cast<float>(frames);
    return p < 1.0f ? p : 1.0f;
}

SVec2* Tween::GetPosition() {
    const float p = Progress();
    TweenEase(kind, start.x, end.x, p, &current.x);
    TweenEase(kind, start.y, end.y, p, &current.y);
    return &current;
}

SVec4* Tween::GetColor() {
    const float p = Progress();
    for (int i = 0; i < 4; ++i)
        TweenEase(kind, *startColor.VecElementPtr(i), *endColor.VecElementPtr(i), p,
                  currentColor.VecElementPtr(i));
    return &currentColor;
}

Tween& Tween::Reverse() {
    std::swap(start, end);
    std::swap(startColor, endColor);
    current = end;
    currentColor = endColor;
    // Progress is not mirrored: reversed at frame 3 of 10, it still runs 10 frames.
    frame = 0;
    return *this;
}

/*
 * Keeps a fade as one level: 0 is black, 1 clear and 2 white. Start sets out from the current
 * level, so a new fade can interrupt another without a jump; Step moves it linearly and Draw
 * covers the field accordingly.
 */
#include "Game/Core/FadeRecord.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/GradientOverlay.h"

void FadeRecord::Init() {
    mode = 0;
    current = start = target = 1.0f;
    counter = 0;
    frames = 0;
    if (quad.GetPrimCount() < 1 && quad.Alloc(1) < 0) return;
    PlaceQuad(quad, 0, kFieldRect);
    quad.SetCursor(0, 0);
    quad.SetColor(1.0f, 1.0f, 1.0f, 0.0f);
}

void FadeRecord::Start(int32_t m, float t, int32_t n) {
    mode = m;
    start = current;
    target = t;
    counter = 0;
    frames = n;
    if (n == 0) current = t;
}

void FadeRecord::Step() {
    ++counter;
    if (counter < frames)
        current =
            start + (target - start) * static_cast<float>(counter) / static_cast<float>(frames);
    else
        current = target;
}

void FadeRecord::Draw() {
    float v = current;
    float r, a;
    // Level 0.25 gives black at opacity 0.75, and 1.5 gives white at 0.5. At exactly 1 nothing is
    // entered.
    if (v < 1.0f) {
        if (v < 0.0f) current = v = 0.0f;
        r = 0.0f;
        a = 1.0f - v;
    } else if (v > 1.0f) {
        if (v > 2.0f) current = v = 2.0f;
        r = 1.0f;
        a = v - 1.0f;
    } else {
        return;
    }
    GetTransformPacket(1)->EntryPrio(mode + 1);
    quad.SetCursor(0, 0);
    quad.SetColor(r, r, r, a);
    quad.EntryPrio(mode + 1);
}

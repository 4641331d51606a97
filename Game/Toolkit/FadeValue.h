#pragma once
// A value moved linearly from one level to another over a number of frames, one step a
// frame; the select screens fade their portraits with it.
#include <cstdint>

struct FadeValue {
    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;
    int32_t frame = 0;
    int32_t frames = 0;

    // Starts at from, towards to.
    void Set(float start, float target, int32_t length);
    // From wherever the value stands now, towards a new target.
    void Retarget(float target, int32_t length);
    // One frame on (the frame count stops at the length); a fade of no length is at its end.
    void Step();
};

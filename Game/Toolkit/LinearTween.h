#pragma once
// A float moving linearly from one value to another, one step per call, that can be held
// back until released. The result screens fade rows and slide portraits with it.
#include <cstdint>

struct LinearTween {
    float from;
    float to;
    float value;
    int32_t frames; // length in steps
    int32_t frame;  // steps taken, 0..frames
    uint8_t hold;   // while set, stepping changes nothing

    // Starts at from, frame 0.
    void Set(float from_, float to_, int32_t frames_, uint8_t hold_);
    // Nothing while held; otherwise one step on, up to the last, which lands on to. A
    // tween of no length is at its end.
    void Step();
    // The end value at once; the hold stays as it is.
    void Finish();
    void SetHold(uint8_t flag) { hold = flag; }
    float Get() const { return value; }
};

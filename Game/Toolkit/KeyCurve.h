#pragma once
// A float that follows a list of keys (time in frames, value, easing kind) frame by frame,
// once or looping. The kind stored with key s + 1 shapes the segment from key s to s + 1.
#include "Game/Toolkit/CurveClock.h"
#include "Game/Toolkit/Easing.h"

class KeyCurve : public CurveClock {
public:
    KeyCurve() = default;
    virtual ~KeyCurve() = default;

    // n keys (unset until SetKey), time 0, segment 0, active. Ignored when n < 1.
    void Create(int32_t n, uint8_t loopFlag);
    // From a at time 0 to b at time n, the segment eased by kind.
    void CreateSpan(float a, float b, float n, CurveEasing kind, uint8_t loopFlag);
    // Ignored when i is out of range.
    void SetKey(int32_t i, float keyTime, float value, CurveEasing kind);
    // Writes the value at the current time and the segment state; always true. Once a
    // non-looping curve has stopped it yields its last key's value.
    bool Evaluate(float* out, int32_t* state) const;

private:
    std::unique_ptr<float[]> values;
    std::unique_ptr<int32_t[]> kinds;
};

#pragma once
// The walk of KeyCurve without interpolation: one 32-bit word per key, held for the whole
// segment that the key starts.
#include "Game/Toolkit/CurveClock.h"

class StepCurve : public CurveClock {
public:
    StepCurve() = default;
    virtual ~StepCurve() = default;

    // n keys (unset until SetKey), time 0, segment 0, active. Ignored when n < 1.
    void Create(int32_t n, uint8_t loopFlag);
    // Ignored when i is out of range.
    void SetKey(int32_t i, float keyTime, uint32_t value);
    // The word of the current segment's key while active, the next key's once stopped, and
    // the segment state as for KeyCurve; always true.
    bool Evaluate(uint32_t* out, int32_t* state) const;

private:
    std::unique_ptr<uint32_t[]> values;
};

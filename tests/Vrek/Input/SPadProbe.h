#pragma once
// What tests read of a pad: the direction held in any of the four, and whether a motor's
// vibration start is pending.
#include "Vrek/Input/SPad.h"

class SPadProbe {
public:
    explicit SPadProbe(const SPad& pad) : m_pad(pad) {}
    int32_t GetAnyDirection() const { return m_pad.m_anyDirection; }
    bool GetVibrationStart(int32_t motor) const { return m_pad.m_vibrationStart[motor & 1] != 0; }

private:
    const SPad& m_pad;
};

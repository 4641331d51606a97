#pragma once
// What tests read of the volume slider beyond what the game asks of it: its knob offset.
#include "Game/Screen/VolumeSlider.h"

class VolumeSliderProbe {
public:
    explicit VolumeSliderProbe(const VolumeSlider& c) : m_c(c) {}
    float GetKnobOffset() const { return m_c.m_knob; }

private:
    const VolumeSlider& m_c;
};

#pragma once
// What tests read of the software joystick: the last rumble strengths SDL passed on.
#include "Platform/Input/PlatVirtualPad.h"

namespace plat {

class VirtualPadProbe {
public:
    explicit VirtualPadProbe(const VirtualPad& pad) : m_pad(pad) {}
    uint16_t RumbleLow() const { return m_pad.m_low; }
    uint16_t RumbleHigh() const { return m_pad.m_high; }

private:
    const VirtualPad& m_pad;
};

} // namespace plat

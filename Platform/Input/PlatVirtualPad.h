#pragma once
// A software joystick that SDL lists like a plugged-in pad: headless runs and tests
// drive its axes, hat and buttons and read back the rumble it was asked for.
#include <cstdint>

namespace plat {

// Hat directions as bits; combinations are the diagonals.
enum : uint8_t { kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8 };

struct VirtualPadDesc {
    const char* name;
    uint16_t vendor;
    uint16_t product;
    int32_t axes;
    int32_t buttons;
    int32_t hats;
};

class VirtualPad {
public:
    VirtualPad() = default;
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { Detach(); }

    // Plugs the pad in (starting SDL's joystick subsystem for its lifetime); false on failure.
    bool Attach(const VirtualPadDesc& desc);
    // Unplugs it.
    void Detach();

    // Values take effect at SDL's next joystick update (the device's poll).
    void SetAxis(int32_t axis, int16_t value);
    void SetButton(int32_t button, bool down);
    void SetHat(int32_t hat, uint8_t bits);

private:
    friend class VirtualPadProbe;

    static int OnRumble(void* self, uint16_t low, uint16_t high);

    void* m_joy = nullptr;
    int32_t m_instanceId = -1;
    uint16_t m_low = 0;
    uint16_t m_high = 0;
    int32_t m_rumbleCalls = 0;
};

} // namespace plat

/*
 * Registers a virtual joystick with SDL and keeps it open, so that SDL users see it as a pad.
 * Attach takes the joystick subsystem, the device and a handle, and Detach gives all three back.
 * The setters write through the handle and do nothing while detached; rumble comes back through
 * OnRumble.
 */
#include "Platform/Input/PlatVirtualPad.h"

#include <SDL.h>

namespace plat {

int VirtualPad::OnRumble(void* self, uint16_t low, uint16_t high) {
    auto* pad = static_cast<VirtualPad*>(self);
    pad->m_low = low;
    pad->m_high = high;
    ++pad->m_rumbleCalls;
    // Zero tells SDL that the rumble was carried out.
    return 0;
}

bool VirtualPad::Attach(const VirtualPadDesc& desc) {
    // Attaching again replaces the earlier pad.
    Detach();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = Uint16(desc.axes);
    d.nbuttons = Uint16(desc.buttons);
    d.nhats = Uint16(desc.hats);
    d.vendor_id = desc.vendor;
    d.product_id = desc.product;
    d.name = desc.name;
    // SDL hands this address back to OnRumble, so the object must stay in place while attached.
    d.userdata = this;
    d.Rumble = [](void* self, Uint16 low, Uint16 high) { return OnRumble(self, low, high); };
    const int index = SDL_JoystickAttachVirtualEx(&d);
    SDL_Joystick* joy = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!joy) {
        // Undoes whatever had succeeded, so a failed Attach leaves nothing registered.
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    m_joy = joy;
    m_instanceId = SDL_JoystickInstanceID(joy);
    return true;
}

void VirtualPad::Detach() {
    // Lets the destructor follow an explicit Detach.
    if (!m_joy) return;
    // The device index may have moved since the pad was plugged in.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == m_instanceId) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    SDL_JoystickClose(static_cast<SDL_Joystick*>(m_joy));
    m_joy = nullptr;
    m_instanceId = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::SetAxis(int32_t axis, int16_t value) {
    if (m_joy) SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(m_joy), axis, value);
}

void VirtualPad::SetButton(int32_t button, bool down) {
    if (m_joy)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(m_joy), button,
                                     down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::SetHat(int32_t hat, uint8_t bits) {
    if (m_joy) SDL_JoystickSetVirtualHat(static_cast<SDL_Joystick*>(m_joy), hat, bits);
}

} // namespace plat

/*
 * Presents SDL joysticks and the shared key state through the input layer's DirectInput-style
 * interfaces. SdlDirectInput lists the attached pads and opens one by instance id; the device it
 * returns turns SDL's axes, hats and buttons into a DiJoyState2 and plays constant-force effects
 * as rumble. A pad needs its data format set and an Acquire before GetDeviceState delivers
 * anything, and Poll must run to bring in fresh values. A device and its effects point at each
 * other, so the Release of either one tells the other. Keys arrive one by one through
 * InputHandleKey or as a whole snapshot through InputPoll.
 */
#include "Platform/Input/PlatInputSdl.h"

#include "Platform/Input/PlatInputKeys.h"
#include "Platform/Input/PlatKeyboardDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace plat {
namespace {

// SDL stops a rumble after at most this long; a running effect is renewed well before.
constexpr Uint32 kRumbleMs = 0xffff;
// Renewal happens only in Poll, so after the 30000 ms mark there are about 35 seconds left for a
// poll to come before the motors fall silent.
constexpr Uint32 kRumbleRenewMs = 30000;

// Takes the layout as Japanese when the key in the left-bracket position types '@'. SDL's key map
// comes with the video subsystem, so without video the answer is false.
bool JisLayout() {
    return SDL_WasInit(SDL_INIT_VIDEO) &&
           SDL_GetKeyFromScancode(SDL_SCANCODE_LEFTBRACKET) == SDLK_AT;
}

// Directions are hundredths of a degree clockwise from up: right is 9000, left-up 31500. A centred
// hat and contradictory bits such as up with down both end in the default.
uint32_t HatToPov(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return kHatCentred;
    }
}

class SdlJoystickDevice;

// One constant force, played as rumble. It lives until its own Release, which may come after the
// device is gone; from then on its other calls return DIERR_NOTINITIALIZED.
class SdlEffect final : public DiEffectObject {
public:
    SdlEffect(SdlJoystickDevice* device, uint32_t gain) : m_device(device), m_gain(gain) {}
    DiResult SetParameters(const DiEffect* effect, uint32_t flags) override;
    DiResult Start(uint32_t iterations, uint32_t flags) override;
    DiResult Stop() override;
    void Release() override;

    // Called by the device just before it deletes itself, so that later calls here, Release
    // included, do not reach into freed memory.
    void Orphan() { m_device = nullptr; }
    bool Playing() const { return m_playing; }
    // Rumble strength 0..0xffff of the effect's magnitude scaled by its gain.
    Uint16 Strength() const;

private:
    SdlJoystickDevice* m_device;
    uint32_t m_gain;
    int32_t m_magnitude = 0;
    bool m_playing = false;
};

// Owns the open SDL joystick. m_joy is null after a reacquire that found no pad, hence the null
// checks. The effects in m_effects belong to their callers; the list serves to renew, stop and
// orphan them.
class SdlJoystickDevice final : public DiDevice {
public:
    SdlJoystickDevice(SDL_Joystick* joy, const DiGuid& instance)
        : m_joy(joy), m_instance(instance) {}

    DiResult SetCooperativeLevel(void*, uint32_t) override {
        // Every application sees the pads on this system; exclusive access has no meaning.
        return DI_OK;
    }
    DiResult SetDataFormat(const DiDataFormat* format) override {
        if (!format || format->dataSize != c_dfDIJoystick2.dataSize) return DIERR_INVALIDPARAM;
        m_formatSet = true;
        return DI_OK;
    }
    DiResult EnumObjects(DiEnumObjectsCallback callback, void* ref, uint32_t kinds) override;
    DiResult CreateEffect(const DiGuid& kind, const DiEffect* effect,
                          DiEffectObject** out) override;
    DiResult Acquire() override;
    DiResult Unacquire() override {
        StopEffects();
        m_acquired = false;
        return DI_OK;
    }
    DiResult Poll() override;
    DiResult GetDeviceState(uint32_t size, void* data) override;
    // The order matters: stopping needs the joystick still open, and the effects must be orphaned
    // before the device they point at is deleted.
    void Release() override {
        StopEffects();
        for (SdlEffect* e : m_effects)
            e->Orphan();
        if (m_joy) SDL_JoystickClose(m_joy);
        delete this;
    }

    // Each call replaces the rumble before it and restarts the time that Poll measures for
    // renewal. A negative result means no joystick or a refusal by SDL.
    int Rumble(Uint16 strength) {
        if (!m_joy) return -1;
        m_rumbleTicks = SDL_GetTicks();
        return SDL_JoystickRumble(m_joy, strength, strength, strength ? kRumbleMs : 0);
    }
    void Forget(SdlEffect* e) {
        m_effects.erase(std::remove(m_effects.begin(), m_effects.end(), e), m_effects.end());
    }

private:
    ~SdlJoystickDevice() override = default;
    bool Attached() const { return m_joy && SDL_JoystickGetAttached(m_joy); }
    // Stop leaves m_effects unchanged, so calling it inside this loop is allowed; Release on an
    // effect would not be, as it erases from the list.
    void StopEffects() {
        for (SdlEffect* e : m_effects)
            if (e->Playing()) e->Stop();
    }

    SDL_Joystick* m_joy;
    DiGuid m_instance;
    bool m_formatSet = false;
    bool m_acquired = false;
    Uint32 m_rumbleTicks = 0;
    std::vector<SdlEffect*> m_effects;
};

// A new magnitude is kept even while the effect is idle and is heard at the next Start. A playing
// effect passes it to the motors at once.
DiResult SdlEffect::SetParameters(const DiEffect* effect, uint32_t flags) {
    if (!m_device) return DIERR_NOTINITIALIZED;
    if (!effect) return DIERR_INVALIDPARAM;
    if (flags & DIEP_TYPESPECIFICPARAMS) {
        if (!effect->lpConstant) return DIERR_INVALIDPARAM;
        m_magnitude = effect->lpConstant->lMagnitude;
    }
    // Both motors of a pad turn alike, so the direction changes nothing here.
    if (flags & DIEP_START) return Start(1, 0);
    if (m_playing && m_device->Rumble(Strength()) < 0) return DIERR_GENERIC;
    return DI_OK;
}

Uint16 SdlEffect::Strength() const {
    // Widened before the sign is turned, because the lowest int32_t has no positive counterpart in
    // 32 bits.
    int64_t m = m_magnitude < 0 ? -int64_t(m_magnitude) : m_magnitude;
    m = m * m_gain / DI_FFNOMINALMAX;
    // Without this cap a magnitude or gain above nominal would wrap in the Uint16 cast. Half of
    // DI_FFNOMINALMAX at full gain gives 0xffff / 2 = 32767.
    m = std::min<int64_t>(m, DI_FFNOMINALMAX);
    return static_cast<Uint16>(m * 0xffff / DI_FFNOMINALMAX);
}

// The effect counts as playing only once SDL has accepted the rumble. It then lasts until Stop,
// with Poll renewing it.
DiResult SdlEffect::Start(uint32_t, uint32_t) {
    if (!m_device) return DIERR_NOTINITIALIZED;
    if (m_device->Rumble(Strength()) < 0) return DIERR_GENERIC;
    m_playing = true;
    return DI_OK;
}

DiResult SdlEffect::Stop() {
    if (!m_device) return DIERR_NOTINITIALIZED;
    // Cleared before the motors are told, so Poll no longer renews the effect even if SDL refuses
    // the call.
    m_playing = false;
    return m_device->Rumble(0) < 0 ? DIERR_GENERIC : DI_OK;
}

void SdlEffect::Release() {
    if (m_device) {
        if (m_playing) Stop();
        m_device->Forget(this);
    }
    delete this;
}

// Reports objects at their byte offsets in the joystick state: eight 4-byte axes from 0, four
// 4-byte hats from 32, then one byte per button from 48. A callback that answers DIENUM_STOP ends
// the whole listing, later kinds included, and that still counts as success.
DiResult SdlJoystickDevice::EnumObjects(DiEnumObjectsCallback callback, void* ref, uint32_t kinds) {
    if (!callback) return DIERR_INVALIDPARAM;
    if (!m_joy) return DIERR_INPUTLOST;
    // These limits match the slots GetDeviceState fills; whatever a pad has beyond them is not
    // listed.
    const int axes = std::min(SDL_JoystickNumAxes(m_joy), 8);
    const int buttons = std::min(SDL_JoystickNumButtons(m_joy), 128);
    const int hats = std::min(SDL_JoystickNumHats(m_joy), 4);
    const bool rumble = SDL_JoystickHasRumble(m_joy);
    // DIDFT_ALL needs its own comparison, since it is zero in DirectInput and a mask test would
    // match nothing.
    auto wanted = [kinds](uint32_t type) { return kinds == DIDFT_ALL || (kinds & type) != 0; };
    if (wanted(DIDFT_AXIS))
        for (int i = 0; i < axes; ++i) {
            // A rumbling pad's two motors stand for force on the X and Y axes.
            DiDeviceObjectInstance o{uint32_t(i) * 4, DIDFT_AXIS,
                                     rumble && i < 2 ? DIDOI_FFACTUATOR : 0u};
            if (callback(&o, ref) == DIENUM_STOP) return DI_OK;
        }
    if (wanted(DIDFT_POV))
        for (int i = 0; i < hats; ++i) {
            DiDeviceObjectInstance o{32 + uint32_t(i) * 4, DIDFT_POV, 0};
            if (callback(&o, ref) == DIENUM_STOP) return DI_OK;
        }
    if (wanted(DIDFT_BUTTON))
        for (int i = 0; i < buttons; ++i) {
            DiDeviceObjectInstance o{48 + uint32_t(i), DIDFT_BUTTON, 0};
            if (callback(&o, ref) == DIENUM_STOP) return DI_OK;
        }
    return DI_OK;
}

DiResult SdlJoystickDevice::CreateEffect(const DiGuid& kind, const DiEffect* effect,
                                         DiEffectObject** out) {
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (!(kind == GUID_ConstantForce) || !effect) return DIERR_INVALIDPARAM;
    if (!m_joy || !SDL_JoystickHasRumble(m_joy)) return DIERR_UNSUPPORTED;
    auto* e = new (std::nothrow) SdlEffect(this, effect->dwGain);
    if (!e) return DIERR_OUTOFMEMORY;
    if (effect->lpConstant) {
        DiEffect p = *effect;
        // The effect is not playing yet, so this only stores the magnitude and leaves the motors
        // alone. Without lpConstant the magnitude stays 0.
        e->SetParameters(&p, DIEP_TYPESPECIFICPARAMS);
    }
    m_effects.push_back(e);
    *out = e;
    return DI_OK;
}

// Does nothing but set the flag while the pad is still attached. Otherwise it searches by instance
// id, because SDL's device indices shift as pads come and go.
DiResult SdlJoystickDevice::Acquire() {
    if (!Attached()) {
        // The pad was unplugged: take it back when the same instance is attached again.
        if (m_joy) SDL_JoystickClose(m_joy);
        // Cleared at once, so that a failed search leaves a null the other methods can test and
        // not a closed handle.
        m_joy = nullptr;
        // Lets SDL notice newly connected pads before they are listed.
        SDL_JoystickUpdate();
        for (const SdlAttachedJoystick& a : SdlListJoysticks())
            if (a.instance == m_instance) {
                m_joy = SDL_JoystickOpen(a.deviceIndex);
                break;
            }
        if (!Attached()) return DIERR_UNPLUGGED;
    }
    m_acquired = true;
    return DI_OK;
}

DiResult SdlJoystickDevice::Poll() {
    if (!m_acquired) return DIERR_NOTACQUIRED;
    // Refreshes the values that GetDeviceState later copies, and lets SDL notice an unplugged pad.
    SDL_JoystickUpdate();
    if (!Attached()) {
        // From here on Poll and GetDeviceState report DIERR_NOTACQUIRED until an Acquire succeeds.
        m_acquired = false;
        return DIERR_INPUTLOST;
    }
    // The unsigned subtraction stays right when the tick counter wraps around.
    for (SdlEffect* e : m_effects)
        if (e->Playing() && SDL_GetTicks() - m_rumbleTicks > kRumbleRenewMs) Rumble(e->Strength());
    return DI_OK;
}

DiResult SdlJoystickDevice::GetDeviceState(uint32_t size, void* data) {
    if (!data || size != sizeof(DiJoyState2) || !m_formatSet) return DIERR_INVALIDPARAM;
    if (!m_acquired) return DIERR_NOTACQUIRED;
    if (!Attached()) {
        m_acquired = false;
        return DIERR_INPUTLOST;
    }
    // Filled locally and copied at the end, so a call that fails leaves the caller's buffer
    // untouched.
    DiJoyState2 s{};
    // SDL's axes in state order: X, Y, Z, Rx, Ry, Rz, then the two sliders.
    int32_t* axes[8] = {&s.lX,  &s.lY,  &s.lZ,           &s.lRx,
                        &s.lRy, &s.lRz, &s.rglSlider[0], &s.rglSlider[1]};
    const int naxes = SDL_JoystickNumAxes(m_joy);
    // SDL's -32768..32767 is shifted to 0..65535, so an axis at rest, 0, reads 32768.
    for (int i = 0; i < 8; ++i)
        // An axis the pad lacks reads centred, not pushed to one end.
        *axes[i] = i < naxes ? int32_t(SDL_JoystickGetAxis(m_joy, i)) + 32768 : kAxisCentre;
    const int nhats = SDL_JoystickNumHats(m_joy);
    for (int i = 0; i < 4; ++i)
        s.rgdwPOV[i] = i < nhats ? HatToPov(SDL_JoystickGetHat(m_joy, i)) : kHatCentred;
    // Buttons the pad lacks keep the zero from the initialisation, which reads as up; a pressed
    // one has the high bit set.
    const int nbuttons = std::min(SDL_JoystickNumButtons(m_joy), 128);
    for (int i = 0; i < nbuttons; ++i)
        s.rgbButtons[i] = SDL_JoystickGetButton(m_joy, i) ? 0x80 : 0;
    std::memcpy(data, &s, sizeof s);
    return DI_OK;
}

// The hooks of KeyboardDevice keep their defaults, which accept each step, so only the deletion is
// added here.
class SdlKeyboardDevice final : public KeyboardDevice {
public:
    void Release() override { delete this; }

private:
    ~SdlKeyboardDevice() override = default;
};

// Holds one count on SDL's joystick subsystem, taken in CreateSdlDirectInput and given back in
// Release.
class SdlDirectInput final : public DirectInput8 {
public:
    DiResult EnumDevices(uint32_t deviceClass, DiEnumDevicesCallback callback, void* ref,
                         uint32_t) override {
        if (!callback) return DIERR_INVALIDPARAM;
        // Other device classes are no error: the call succeeds without listing anything.
        if (deviceClass != DI8DEVCLASS_GAMECTRL) return DI_OK;
        SDL_JoystickUpdate();
        for (const SdlAttachedJoystick& a : SdlListJoysticks()) {
            DiDeviceInstance d{};
            d.guidInstance = a.instance;
            d.guidProduct = a.product;
            const char* name = SDL_JoystickNameForIndex(a.deviceIndex);
            // A longer name is cut to fit and still terminated; a pad without a name gets an empty
            // one.
            std::snprintf(d.productName, sizeof d.productName, "%s", name ? name : "");
            if (callback(&d, ref) == DIENUM_STOP) break;
        }
        return DI_OK;
    }
    DiResult CreateDevice(const DiGuid& guid, DiDevice** out) override {
        if (!out) return DIERR_INVALIDPARAM;
        *out = nullptr;
        if (guid == GUID_SysKeyboard) {
            *out = new (std::nothrow) SdlKeyboardDevice;
            return *out ? DI_OK : DIERR_OUTOFMEMORY;
        }
        for (const SdlAttachedJoystick& a : SdlListJoysticks()) {
            if (!(a.instance == guid)) continue;
            SDL_Joystick* joy = SDL_JoystickOpen(a.deviceIndex);
            if (!joy) return DIERR_GENERIC;
            *out = new (std::nothrow) SdlJoystickDevice(joy, guid);
            if (!*out) {
                // No device exists to take over the handle, so it is closed here.
                SDL_JoystickClose(joy);
                return DIERR_OUTOFMEMORY;
            }
            return DI_OK;
        }
        return DIERR_DEVICENOTREG;
    }
    void Release() override {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        delete this;
    }

private:
    ~SdlDirectInput() override = default;
};

} // namespace

// The first device keeps the product id unchanged. For occurrence 1 the last four bytes are XORed
// with b9, 79, 37, 9e, lowest byte first. The odd multiplier gives different occurrences different
// mixes.
DiGuid InstanceGuidFor(const DiGuid& product, int32_t occurrence) {
    DiGuid g = product;
    if (occurrence > 0) {
        const uint32_t mix = 0x9e3779b9u * uint32_t(occurrence);
        for (int i = 0; i < 4; ++i)
            g.bytes[12 + i] ^= uint8_t(mix >> (8 * i));
    }
    return g;
}

std::vector<SdlAttachedJoystick> SdlListJoysticks() {
    std::vector<SdlAttachedJoystick> list;
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        SDL_JoystickGUID sg = SDL_JoystickGetDeviceGUID(i);
        DiGuid product;
        std::memcpy(product.bytes, sg.data, 16);
        // Counts earlier entries of the same model: for pads A, B, A the occurrences are 0, 0 and
        // 1.
        int32_t occurrence = 0;
        for (const SdlAttachedJoystick& e : list)
            if (e.product == product) ++occurrence;
        list.push_back({i, product, InstanceGuidFor(product, occurrence)});
    }
    return list;
}

// out must not be null. If SDL fails to start, *out is left as it was.
DiResult CreateSdlDirectInput(DirectInput8** out) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return DIERR_GENERIC;
    *out = new (std::nothrow) SdlDirectInput;
    if (!*out) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return DIERR_OUTOFMEMORY;
    }
    return DI_OK;
}

void InputHandleKey(int32_t scancode, bool down) {
    const uint8_t dik = DikFromScancode(scancode, JisLayout());
    // Zero means the scancode has no key in this layout, and the event is dropped.
    if (dik) InputSetKey(dik, down);
}

// Rebuilds the key state from SDL's snapshot, so a key whose release was missed does not stay
// down. SDL updates that snapshot as events are pumped, which has to happen beforehand.
void InputPoll() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    if (!keys) return;
    const bool jis = JisLayout();
    // Cleared only after the early returns, so without video or a snapshot the previous state
    // stands.
    InputClearKeys();
    for (int i = 0; i < count; ++i)
        if (keys[i])
            if (const uint8_t dik = DikFromScancode(i, jis)) InputSetKey(dik, true);
}

} // namespace plat

/*
 * A scripted input back end for tests, with no hardware behind it. FakeInput holds the joysticks,
 * the results that calls are to return, and counters and logs of what was called. It makes an
 * input object, which makes keyboard and joystick devices, and a joystick device makes effects.
 * All of these keep a pointer back to the FakeInput and read or change it on each call, so a test
 * can unplug a stick or alter its state between calls. The FakeInput must therefore outlive every
 * object made from it.
 */
#include "Platform/Input/PlatInputFake.h"

#include "Platform/Input/PlatKeyboardDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace plat {

// The rest position is not all zeros: an axis at 0 is at one end of its range and a hat at 0
// points north. The memset comes first, leaving buttons and the unused fields at zero.
FakeJoystick::FakeJoystick() {
    std::memset(&state, 0, sizeof state);
    state.lX = state.lY = state.lZ = state.lRx = state.lRy = state.lRz = kAxisCentre;
    state.rglSlider[0] = state.rglSlider[1] = kAxisCentre;
    for (uint32_t& pov : state.rgdwPOV)
        pov = kHatCentred;
}

namespace {

FakeEffectCall Call(FakeEffectCall::Kind kind, uint32_t flags, const DiEffect* e) {
    FakeEffectCall c{kind, flags, 0, {0, 0}, 0};
    if (e) {
        c.count = e->cAxes;
        // Only two directions fit in the log entry, while count keeps the full cAxes, so an effect
        // with three axes logs count 3 and its first two directions.
        for (uint32_t i = 0; i < std::min<uint32_t>(e->cAxes, 2); ++i)
            if (e->rglDirection) c.direction[i] = e->rglDirection[i];
        if (e->lpConstant) c.magnitude = e->lpConstant->lMagnitude;
    }
    return c;
}

// The joystick is found by index on each call, not by a stored pointer, so the list may grow while
// the effect lives but must not be reordered or shortened.
class FakeEffect final : public DiEffectObject {
public:
    FakeEffect(FakeInput* fake, size_t index) : m_fake(fake), m_index(index) {
        // Paired with the decrement in Release; the other fake objects do the same, so a
        // liveObjects that has not returned to its starting value shows something unreleased.
        ++fake->liveObjects;
    }
    DiResult SetParameters(const DiEffect* effect, uint32_t flags) override {
        // Logged before the scripted result is returned, so refused calls appear in the log too.
        Joy().effectLog.push_back(Call(FakeEffectCall::SetParameters, flags, effect));
        return Joy().setParametersResult;
    }
    DiResult Start(uint32_t iterations, uint32_t flags) override {
        Joy().effectLog.push_back({FakeEffectCall::Start, flags, iterations, {0, 0}, 0});
        return Joy().startResult;
    }
    DiResult Stop() override {
        Joy().effectLog.push_back({FakeEffectCall::Stop, 0, 0, {0, 0}, 0});
        return Joy().stopResult;
    }
    void Release() override {
        Joy().effectLog.push_back({FakeEffectCall::Release, 0, 0, {0, 0}, 0});
        --m_fake->liveObjects;
        delete this;
    }

private:
    ~FakeEffect() override = default;
    FakeJoystick& Joy() { return m_fake->joysticks[m_index]; }
    FakeInput* m_fake;
    size_t m_index;
};

class FakeJoystickDevice final : public DiDevice {
public:
    FakeJoystickDevice(FakeInput* fake, size_t index) : m_fake(fake), m_index(index) {
        ++fake->liveObjects;
        Joy().created = true;
    }
    DiResult SetCooperativeLevel(void*, uint32_t flags) override {
        Joy().cooperativeFlags = flags;
        return Joy().cooperativeResult;
    }
    DiResult SetDataFormat(const DiDataFormat* format) override {
        if (!format || format->dataSize != c_dfDIJoystick2.dataSize) return DIERR_INVALIDPARAM;
        // Only a successful call sets the flag, and GetDeviceState refuses to read until it is
        // set.
        if (Joy().dataFormatResult == DI_OK) m_formatSet = true;
        return Joy().dataFormatResult;
    }
    DiResult EnumObjects(DiEnumObjectsCallback callback, void* ref, uint32_t kinds) override {
        if (Joy().enumObjectsResult != DI_OK) return Joy().enumObjectsResult;
        std::vector<DiDeviceObjectInstance> objects;
        const int32_t axes = std::max(2, Joy().ffAxes);
        // Offsets follow DiJoyState2: eight 4-byte axes and sliders from 0, hats from 32, buttons
        // from 48. There are at least two axes; with ffAxes at 1, X carries the actuator flag and
        // Y does not.
        for (int32_t i = 0; i < axes; ++i)
            objects.push_back(
                {uint32_t(i) * 4, DIDFT_AXIS, i < Joy().ffAxes ? DIDOI_FFACTUATOR : 0u});
        for (int32_t i = 0; i < Joy().povs; ++i)
            objects.push_back({32 + uint32_t(i) * 4, DIDFT_POV, 0});
        for (int32_t i = 0; i < Joy().buttons; ++i)
            objects.push_back({48 + uint32_t(i), DIDFT_BUTTON, 0});
        // DIDFT_ALL is 0 and would match nothing as a mask, so it is tested by itself.
        for (const DiDeviceObjectInstance& o : objects)
            if ((kinds == DIDFT_ALL || (kinds & o.type)) && callback(&o, ref) == DIENUM_STOP) break;
        return DI_OK;
    }
    DiResult CreateEffect(const DiGuid& kind, const DiEffect* effect,
                          DiEffectObject** out) override {
        *out = nullptr;
        Joy().effectLog.push_back(
            Call(FakeEffectCall::Create, effect ? effect->dwFlags : 0, effect));
        if (!(kind == GUID_ConstantForce)) return DIERR_INVALIDPARAM;
        if (Joy().createEffectResult != DI_OK) return Joy().createEffectResult;
        // Success with a null effect, to exercise callers that trust the result code alone.
        if (Joy().effectNull) return DI_OK;
        *out = new (std::nothrow) FakeEffect(m_fake, m_index);
        return *out ? DI_OK : DIERR_OUTOFMEMORY;
    }
    DiResult Acquire() override {
        FakeJoystick& j = Joy();
        ++j.acquireCalls;
        if (!j.attached) return DIERR_UNPLUGGED;
        // With acquireLost at 2, two attempts fail and the third succeeds. Attempts on an
        // unplugged stick return earlier and do not use up the count.
        if (j.acquireLost > 0) {
            --j.acquireLost;
            return DIERR_INPUTLOST;
        }
        j.acquired = true;
        return DI_OK;
    }
    DiResult Unacquire() override {
        Joy().acquired = false;
        return DI_OK;
    }
    DiResult Poll() override { return Check(); }
    DiResult GetDeviceState(uint32_t size, void* data) override {
        if (!data || size != sizeof(DiJoyState2) || !m_formatSet) return DIERR_INVALIDPARAM;
        if (DiResult r = Check(); r != DI_OK) return r;
        // Counts successful reads only; bad arguments and a lost device return before it.
        ++Joy().reads;
        std::memcpy(data, &Joy().state, sizeof(DiJoyState2));
        return DI_OK;
    }
    void Release() override {
        Joy().created = false;
        Joy().acquired = false;
        --m_fake->liveObjects;
        delete this;
    }

private:
    ~FakeJoystickDevice() override = default;
    FakeJoystick& Joy() { return m_fake->joysticks[m_index]; }
    // Reports unplugging once: the first call afterwards gives DIERR_INPUTLOST and drops the
    // acquisition, and later ones give DIERR_NOTACQUIRED. Acquire then answers DIERR_UNPLUGGED
    // until the stick is attached again.
    DiResult Check() {
        FakeJoystick& j = Joy();
        if (!j.acquired) return DIERR_NOTACQUIRED;
        if (!j.attached) {
            j.acquired = false;
            return DIERR_INPUTLOST;
        }
        return DI_OK;
    }
    FakeInput* m_fake;
    size_t m_index;
    bool m_formatSet = false;
};

class FakeKeyboard final : public KeyboardDevice {
public:
    explicit FakeKeyboard(FakeInput* fake) : m_fake(fake) {
        ++fake->liveObjects;
        fake->keyboardCreated = true;
    }
    void Release() override {
        m_fake->keyboardCreated = false;
        --m_fake->liveObjects;
        delete this;
    }

private:
    ~FakeKeyboard() override = default;
    DiResult OnCooperativeLevel(uint32_t flags) override {
        m_fake->keyboardCooperativeFlags = flags;
        return m_fake->keyboardCooperativeResult;
    }
    DiResult OnDataFormat() override { return m_fake->keyboardFormatResult; }
    DiResult OnAcquire() override {
        ++m_fake->keyboardAcquireCalls;
        return m_fake->keyboardAcquireResult;
    }
    DiResult OnRead() override {
        // Counts down like acquireLost: a value of 2 fails two reads, then reads succeed.
        if (m_fake->keyboardReadFailures <= 0) return DI_OK;
        --m_fake->keyboardReadFailures;
        return m_fake->keyboardReadFailure;
    }
    FakeInput* m_fake;
};

class FakeDirectInput final : public DirectInput8 {
public:
    explicit FakeDirectInput(FakeInput* fake) : m_fake(fake) { ++fake->liveObjects; }
    DiResult EnumDevices(uint32_t deviceClass, DiEnumDevicesCallback callback, void* ref,
                         uint32_t) override {
        if (m_fake->enumResult != DI_OK) return m_fake->enumResult;
        if (deviceClass != DI8DEVCLASS_GAMECTRL) return DI_OK;
        for (const FakeJoystick& j : m_fake->joysticks) {
            // Unplugged sticks are skipped whatever flags the caller passed, as that parameter is
            // ignored.
            if (!j.attached) continue;
            DiDeviceInstance d{};
            d.guidInstance = j.guid;
            d.guidProduct = j.guid;
            // Names longer than 259 characters are cut to leave room for the terminator.
            std::snprintf(d.productName, sizeof d.productName, "%s", j.name.c_str());
            if (callback(&d, ref) == DIENUM_STOP) break;
        }
        return DI_OK;
    }
    DiResult CreateDevice(const DiGuid& guid, DiDevice** out) override {
        *out = nullptr;
        if (guid == GUID_SysKeyboard) {
            if (m_fake->keyboardCreateResult != DI_OK) return m_fake->keyboardCreateResult;
            *out = new (std::nothrow) FakeKeyboard(m_fake);
            return *out ? DI_OK : DIERR_OUTOFMEMORY;
        }
        for (size_t i = 0; i < m_fake->joysticks.size(); ++i) {
            const FakeJoystick& j = m_fake->joysticks[i];
            // An unplugged stick is passed over as if unknown, so asking for it ends in
            // DIERR_DEVICENOTREG.
            if (!(j.guid == guid) || !j.attached) continue;
            if (j.failCreate) return DIERR_GENERIC;
            *out = new (std::nothrow) FakeJoystickDevice(m_fake, i);
            return *out ? DI_OK : DIERR_OUTOFMEMORY;
        }
        return DIERR_DEVICENOTREG;
    }
    void Release() override {
        --m_fake->liveObjects;
        delete this;
    }

private:
    ~FakeDirectInput() override = default;
    FakeInput* m_fake;
};

} // namespace

DiResult FakeInput::Create(DirectInput8** out) {
    // A scripted failure leaves *out alone; DirectInput8Create has already set it to null.
    if (createResult != DI_OK) return createResult;
    *out = new (std::nothrow) FakeDirectInput(this);
    return *out ? DI_OK : DIERR_OUTOFMEMORY;
}

} // namespace plat

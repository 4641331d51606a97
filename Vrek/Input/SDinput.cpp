/*
 * Wraps DirectInput for one keyboard and up to eight joysticks, all held in one global structure.
 * DinputInit enumerates and sets up the devices, and DinputPoll then reads their states once per
 * frame. DinputBuildDeviceRecord turns those states into the controller manager's records, so it
 * has to run after the poll. Both steps also note the first press of the frame in the manager,
 * with keys and buttons taking precedence over stick directions. Joystick slot j is device number
 * j + 1, because number 0 is the keyboard.
 */
#include "Vrek/Input/SDinput.h"

#include "Platform/Input/PlatInputKeys.h"
#include "Vrek/Input/SCtrlMan.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstring>

namespace {

constexpr int32_t kMaxJoysticks = 8;
// A device that keeps reporting lost input is given up on for the frame after this many
// acquire attempts, so an unplugged pad cannot hold the frame.
constexpr int32_t kAcquireAttempts = 8;
// Stick thresholds on the 0..65535 axis: pushed beyond 24000 from the centre.
constexpr int32_t kAxisLow = 0x2241;
// The comparisons are strict, so with the centre at 0x8000 (32768) the values 0x2240 (8768) and
// 0xddc0 (56768) are the first that count. The hat table uses exactly these two.
constexpr int32_t kAxisHigh = 0xddbf;

// The first joystickCount slots have been enumerated, but a slot whose set-up failed has a null
// device while keeping its number, name and GUID. Users of a device must therefore test the
// pointer.
struct DinputGlobals {
    DinputInitArgs args{nullptr, nullptr};
    plat::DirectInput8* input = nullptr;
    plat::DiDevice* keyboard = nullptr;
    uint8_t keys[256] = {};
    int32_t joystickCount = 0;
    DinputJoystick joysticks[kMaxJoysticks] = {};
};
DinputGlobals g;

// Indexed by the code of a joystick's last press: 1 to 4 are directions, 5 to 16 buttons.
const char* const kButtonNames[17] = {
    "",          "UP",        "DOWN",      "LEFT",      "RIGHT",     "Button  1",
    "Button  2", "Button  3", "Button  4", "Button  5", "Button  6", "Button  7",
    "Button  8", "Button  9", "Button 10", "Button 11", "Button 12"};

// Hat sectors of 45 degrees, clockwise from north: the stick position each stands for.
constexpr int32_t kHatAxes[8][2] = {{0x8000, 0x2240}, {0xddc0, 0x2240}, {0xddc0, 0x8000},
                                    {0xddc0, 0xddc0}, {0x8000, 0xddc0}, {0x2240, 0xddc0},
                                    {0x2240, 0x8000}, {0x2240, 0x2240}};

bool Failed(plat::DiResult r) {
    return r < 0;
}

void DinputResetJoyState(DinputJoystick* joy) {
    plat::DiJoyState2& s = joy->state;
    std::memset(&s, 0, sizeof s);
    // Zero would not be neutral: an axis at 0 lies below kAxisLow and would read as pushed left or
    // up, and a hat at 0 points north.
    s.lX = s.lY = s.lZ = s.lRx = s.lRy = s.lRz = plat::kAxisCentre;
    s.rglSlider[0] = s.rglSlider[1] = plat::kAxisCentre;
    for (uint32_t& pov : s.rgdwPOV)
        pov = plat::kHatCentred;
}

void DinputReleaseJoystick(DinputJoystick* joy) {
    if (!joy->device) return;
    // A device should be unacquired before its last reference is released. The pointers are
    // cleared below, so a second release does nothing.
    joy->device->Unacquire();
    // The effect goes first: it belongs to the device.
    if (joy->force) joy->force->Release();
    joy->force = nullptr;
    joy->device->Release();
    joy->device = nullptr;
}

void DinputReleaseJoysticks() {
    for (DinputJoystick& joy : g.joysticks)
        DinputReleaseJoystick(&joy);
}

void DinputReleaseKeyboard() {
    if (!g.keyboard) return;
    g.keyboard->Unacquire();
    g.keyboard->Release();
    g.keyboard = nullptr;
}

int32_t DinputEnumJoystick(const plat::DiDeviceInstance* inst, void*) {
    plat::DiDevice* device = nullptr;
    // A device that cannot be created takes no slot, and enumeration goes on, so the device
    // numbers stay without gaps.
    if (Failed(g.input->CreateDevice(inst->guidInstance, &device)) || !device)
        return plat::DIENUM_CONTINUE;
    DinputJoystick& joy = g.joysticks[g.joystickCount];
    joy.device = device;
    std::memcpy(joy.guid, inst->guidInstance.bytes, 16);
    // The first 63 characters, always terminated.
    const size_t n = strnlen(inst->productName, sizeof joy.name - 1);
    std::memcpy(joy.name, inst->productName, n);
    joy.name[n] = '\0';
    ++g.joystickCount;
    // Stopping at the eighth joystick keeps the next callback from writing past the array.
    return g.joystickCount < kMaxJoysticks ? plat::DIENUM_CONTINUE : plat::DIENUM_STOP;
}

int32_t DinputCountPovs(const plat::DiDeviceObjectInstance*, void* ref) {
    ++static_cast<DinputJoystick*>(ref)->hatCount;
    return plat::DIENUM_CONTINUE;
}

int32_t DinputCountButtons(const plat::DiDeviceObjectInstance*, void* ref) {
    ++static_cast<DinputJoystick*>(ref)->buttonCount;
    return plat::DIENUM_CONTINUE;
}

int32_t DinputCountForceAxes(const plat::DiDeviceObjectInstance* obj, void* ref) {
    auto* joy = static_cast<DinputJoystick*>(ref);
    if (obj->flags & plat::DIDOI_FFACTUATOR) ++joy->forceAxes;
    // Two axes are enough, and the axis and direction arrays of the effects hold only two entries.
    return joy->forceAxes < 2 ? plat::DIENUM_CONTINUE : plat::DIENUM_STOP;
}

// Every failure here leaves force null. The joystick itself remains usable, and DinputSetForce
// then returns -1 for it.
void DinputCreateForce(DinputJoystick* joy) {
    joy->force = nullptr;
    if (Failed(joy->device->EnumObjects(DinputCountForceAxes, joy, plat::DIDFT_AXIS))) return;
    // An effect on no axis cannot push anything: such a pad simply has no vibration.
    if (joy->forceAxes == 0) return;
    const uint32_t axes[2] = {plat::DIJOFS_X, plat::DIJOFS_Y};
    const int32_t direction[2] = {0, 0};
    // The effect is created with zero magnitude; DinputSetForce supplies the real magnitude and
    // direction when vibration is asked for.
    const plat::DiConstantForce constant{0};
    plat::DiEffect effect{};
    effect.dwFlags = plat::DIEFF_CARTESIAN | plat::DIEFF_OBJECTOFFSETS;
    effect.dwDuration = plat::DI_INFINITE;
    effect.dwGain = plat::DI_FFNOMINALMAX;
    effect.dwTriggerButton = plat::DIEB_NOTRIGGER;
    effect.cAxes = uint32_t(joy->forceAxes);
    effect.rgdwAxes = axes;
    effect.rglDirection = direction;
    effect.lpEnvelope = nullptr;
    effect.lpConstant = &constant;
    effect.dwStartDelay = 0;
    plat::DiEffectObject* force = nullptr;
    if (Failed(joy->device->CreateEffect(plat::GUID_ConstantForce, &effect, &force))) return;
    joy->force = force; // a success without an effect leaves it null
}

void DinputSetupJoystick(DinputJoystick* joy) {
    joy->forceAxes = joy->hatCount = joy->buttonCount = 0;
    plat::DiDevice* dev = joy->device;
    if (!dev) return;
    // DirectInput grants force feedback only with exclusive access. Background access keeps the
    // pad readable while the window is not in front.
    plat::DiResult r =
        dev->SetCooperativeLevel(g.args.window, plat::DISCL_EXCLUSIVE | plat::DISCL_BACKGROUND);
    if (Failed(r)) {
        DebugPrintf("SetCooperativeLevel err %d\n", r);
        DinputReleaseJoystick(joy);
        return;
    }
    if (Failed(dev->SetDataFormat(&plat::c_dfDIJoystick2))) {
        DebugPrintf("data format err %d\n", 1);
        DinputReleaseJoystick(joy);
        return;
    }
    // The counts come from the callbacks. hatCount is needed later, as PollJoystick looks at the
    // hat only when one was found.
    if (Failed(dev->EnumObjects(DinputCountPovs, joy, plat::DIDFT_POV)) ||
        Failed(dev->EnumObjects(DinputCountButtons, joy, plat::DIDFT_BUTTON))) {
        DinputReleaseJoystick(joy);
        return;
    }
    DinputCreateForce(joy);
    DinputResetJoyState(joy);
}

void DinputSetupJoysticks() {
    for (int32_t j = 0; j < g.joystickCount; ++j)
        DinputSetupJoystick(&g.joysticks[j]);
}

plat::DiResult DinputCreateKeyboard(bool background) {
    plat::DiResult r = g.input->CreateDevice(plat::GUID_SysKeyboard, &g.keyboard);
    if (Failed(r)) return r;
    if (Failed(r = g.keyboard->SetDataFormat(&plat::c_dfDIKeyboard))) return r;
    // The keyboard is shared with other programs, and the Windows key is disabled. With foreground
    // access it is lost when the window goes to the back, which is why PollKeyboard acquires it
    // again.
    const uint32_t level = plat::DISCL_NONEXCLUSIVE | plat::DISCL_NOWINKEY |
                           (background ? plat::DISCL_BACKGROUND : plat::DISCL_FOREGROUND);
    if (Failed(r = g.keyboard->SetCooperativeLevel(g.args.window, level))) return r;
    // Acquire can fail when the window is not in front. The device stays in g.keyboard, so later
    // polls can try again.
    if (Failed(r = g.keyboard->Acquire())) return r;
    std::memset(g.keys, 0, sizeof g.keys);
    return 0;
}

// The last-press record lives in the controller manager; without one nothing is noted.
bool LastPressFree() {
    SCtrlMan* man = GetCtrlMan();
    return man && !man->HasLastPress();
}

void RecordLastPress(int32_t device, int32_t code) {
    if (SCtrlMan* man = GetCtrlMan()) man->SetLastPress(device, code);
}

void PollJoystick(int32_t j) {
    DinputJoystick& joy = g.joysticks[j];
    if (!joy.device) return;
    if (Failed(joy.device->Poll())) {
        plat::DiResult r;
        int32_t attempts = 0;
        do {
            r = joy.device->Acquire();
        } while (r == plat::DIERR_INPUTLOST && ++attempts < kAcquireAttempts);
        // An unplugged pad lets go of everything rather than holding its last state.
        if (r == plat::DIERR_UNPLUGGED) DinputResetJoyState(&joy);
        // Even after a successful acquire nothing is read until the next poll; apart from the
        // unplugged case the previous state stands.
        return;
    }
    // Read into a local so that a failed read leaves the last good state in place.
    plat::DiJoyState2 state;
    if (Failed(joy.device->GetDeviceState(sizeof state, &state))) return;
    joy.state = state;
    if (LastPressFree())
        for (int32_t b = 0; b < 12; ++b)
            if (joy.state.rgbButtons[b] & 0x80) {
                // Devices are recorded as j + 2 because 0 means none and 1 the keyboard; codes 1
                // to 4 belong to the directions. The third button (b = 2) of joystick 0 gives
                // device 2, code 7.
                RecordLastPress(j + 2, b + 5);
                break;
            }
    // A centred hat may be reported as 65535 or as all bits set, so only the low word is tested.
    const uint32_t hat = joy.state.rgdwPOV[0];
    if (joy.hatCount > 0 && (hat & 0xffff) != 0xffff) {
        // The hat angle is in hundredths of a degree, so 4500 is one sector: 9000 / 4500 = 2
        // selects right, 27000 / 4500 = 6 left. Writing the result into the stick axes lets the
        // record builder treat hat and stick alike.
        const uint32_t sector = hat / 4500;
        // Values past 35999 name no direction and leave the stick alone.
        if (sector < 8) {
            joy.state.lX = kHatAxes[sector][0];
            joy.state.lY = kHatAxes[sector][1];
        }
    }
}

void PollKeyboard() {
    if (!g.keyboard) return;
    g.keyboard->Poll();
    // A separate buffer keeps the previous keys when the device can be neither read nor acquired
    // again.
    uint8_t keys[256];
    plat::DiResult r = g.keyboard->GetDeviceState(sizeof keys, keys);
    if (r == plat::DIERR_INPUTLOST || r == plat::DIERR_NOTACQUIRED) {
        if (Failed(g.keyboard->Acquire())) return;
        r = g.keyboard->GetDeviceState(sizeof keys, keys);
    }
    if (Failed(r)) return;
    std::memcpy(g.keys, keys, sizeof keys);
    // The joysticks are polled first, so a pad button pressed in the same frame wins over a key.
    if (!LastPressFree()) return;
    for (int32_t k = 0; k < 256; ++k)
        if ((g.keys[k] & 0x80) && DinputGetKey(uint8_t(k)).selectable) {
            // The lowest key code wins when several keys are down; keys marked as not selectable
            // are passed over.
            RecordLastPress(1, k);
            return;
        }
}

} // namespace

int32_t DinputInit(const DinputInitArgs* args) {
    // A second start must not leak the devices of the first.
    DinputRelease();
    // With null args the window and instance of an earlier call are used again.
    if (args) g.args = *args;
    if (Failed(plat::DirectInput8Create(g.args.instance, plat::DIRECTINPUT_VERSION, &g.input)) ||
        !g.input) {
        g.input = nullptr;
        return -1;
    }
    g.joystickCount = 0;
    for (DinputJoystick& joy : g.joysticks) {
        joy = DinputJoystick{};
        // Centred from the start: a pad whose set-up fails must not read as pushed.
        DinputResetJoyState(&joy);
    }
    if (Failed(g.input->EnumDevices(plat::DI8DEVCLASS_GAMECTRL, DinputEnumJoystick, nullptr,
                                    plat::DIEDFL_ATTACHEDONLY)))
        return -1;
    DinputSetupJoysticks();
    DinputCreateKeyboard(false);
    return 0;
}

void DinputRelease() {
    // The devices go before the DirectInput object that created them. Each step tolerates null, so
    // this may run before any start or twice in a row.
    DinputReleaseKeyboard();
    DinputReleaseJoysticks();
    if (g.input) g.input->Release();
    g.input = nullptr;
}

void DinputPoll() {
    // Clears the last frame's press; while one is on record, LastPressFree is false and no new
    // press would be noted.
    RecordLastPress(0, 0);
    for (int32_t j = 0; j < g.joystickCount; ++j)
        PollJoystick(j);
    PollKeyboard();
}

void DinputBuildDeviceRecord(int32_t device) {
    SCtrlMan* man = GetCtrlMan();
    // The bound is inclusive, as joystick numbers run from 1 to joystickCount. Higher numbers
    // leave their record untouched.
    if (!man || device < 0 || device > g.joystickCount) return;
    SDeviceRecord* rec = man->GetRecord(device);
    if (!rec) return;
    // A joystick fills only the first 16 values, so the rest must be zeroed for maps that point at
    // them.
    std::memset(rec->values, 0, sizeof rec->values);
    rec->count = 256;
    if (device == 0) {
        rec->kind = SDeviceRecord::KIND_KEYBOARD;
        for (int32_t k = 0; k < 256; ++k)
            rec->values[k] = g.keys[k] & 0x80;
        return;
    }
    const DinputJoystick& joy = g.joysticks[device - 1];
    rec->kind = SDeviceRecord::KIND_JOYSTICK;
    // DirectInput's y axis grows downwards, so a small lY means up. With lY = 0x2240 value 0
    // becomes 1; at the centre all four directions are 0.
    rec->values[0] = joy.state.lY < kAxisLow;
    rec->values[1] = joy.state.lY > kAxisHigh;
    rec->values[2] = joy.state.lX < kAxisLow;
    rec->values[3] = joy.state.lX > kAxisHigh;
    for (int32_t b = 0; b < 12; ++b)
        rec->values[4 + b] = joy.state.rgbButtons[b] & 0x80;
    if (!man->HasLastPress())
        for (int32_t dir = 0; dir < 4; ++dir)
            if (rec->values[dir]) {
                // The device number already counts from 1, so adding 1 gives the same numbering as
                // the j + 2 used for buttons.
                man->SetLastPress(device + 1, dir + 1);
                break;
            }
}

void DinputVibrate(int32_t device, int32_t motor, int32_t strength) {
    // Only motor 0 of a joystick responds; requests for the keyboard or another motor are dropped,
    // so callers may pass every bound device.
    if (device >= 1 && device <= g.joystickCount && motor == 0)
        DinputSetForce(&g.joysticks[device - 1], strength);
}

int32_t DinputSetForce(DinputJoystick* joy, int32_t strength) {
    if (!joy || !joy->device || !joy->force) return -1;
    // The strength works as a switch: below 1 stops the effect, and any higher value starts the
    // same force.
    if (strength < 1) return Failed(joy->force->Stop()) ? -1 : 0;
    const uint32_t axes[2] = {plat::DIJOFS_X, plat::DIJOFS_Y};
    int32_t direction[2] = {0, 0};
    plat::DiConstantForce constant{5000};
    // With a single axis the magnitude stays 5000 and the direction 0.
    if (joy->forceAxes == 2) {
        direction[0] = 5000;
        direction[1] = -5000;
        constant.lMagnitude = 7071; // the length of (5000, -5000)
    }
    plat::DiEffect effect{};
    effect.dwFlags = plat::DIEFF_CARTESIAN | plat::DIEFF_OBJECTOFFSETS;
    effect.cAxes = uint32_t(joy->forceAxes);
    effect.rgdwAxes = axes;
    effect.rglDirection = direction;
    effect.lpConstant = &constant;
    // The flags name the members to be read, so the duration and gain given at creation stay in
    // force although they are zero in this structure.
    const plat::DiResult r = joy->force->SetParameters(
        &effect, plat::DIEP_DIRECTION | plat::DIEP_TYPESPECIFICPARAMS | plat::DIEP_START);
    // These results end the call. Any other goes on to Start, whose own result then decides.
    switch (r) {
    case plat::DIERR_NOTINITIALIZED:
    case plat::DIERR_INCOMPLETEEFFECT:
    case plat::DIERR_INPUTLOST:
    case plat::DIERR_INVALIDPARAM:
    case plat::DIERR_EFFECTPLAYING:
        return -1;
    default:
        break;
    }
    // One iteration, and DIES_SOLO stops other effects playing on the same device.
    return Failed(joy->force->Start(1, plat::DIES_SOLO)) ? -1 : 0;
}

int32_t DinputStopAllForces() {
    for (DinputJoystick& joy : g.joysticks)
        if (joy.device && joy.force) joy.force->Stop();
    return 0;
}

const char* DinputGetKeyLabel(int32_t code) {
    // Checked before the cast, which would otherwise wrap 256 to key 0.
    if (code < 0 || code > 255) return nullptr;
    const DinputKey& key = DinputGetKey(uint8_t(code));
    return key.selectable ? key.label : nullptr;
}

const char* DinputGetButtonName(int32_t i) {
    return i >= 0 && i <= 16 ? kButtonNames[i] : "";
}

int32_t DinputGetJoystickGuid(int32_t joystick, uint8_t out[16]) {
    if (joystick < 0 || joystick >= g.joystickCount) {
        // The output is filled on failure too, so the caller never compares uninitialised bytes.
        // The index here counts from 0, unlike the device number DinputGetJoystickName takes.
        std::memset(out, 0, 16);
        return -1;
    }
    std::memcpy(out, g.joysticks[joystick].guid, 16);
    return 0;
}

const char* DinputGetJoystickName(int32_t device) {
    if (device < 1 || device > g.joystickCount) return nullptr;
    return g.joysticks[device - 1].name;
}

int32_t DinputGetJoystickCount() {
    return g.joystickCount;
}

int32_t DinputFindJoystick(const uint8_t guid[16]) {
    // Returns a device number, not a slot: a match in slot 0 gives 1. Of two equal GUIDs the first
    // is found.
    for (int32_t j = 0; j < g.joystickCount; ++j)
        if (std::memcmp(g.joysticks[j].guid, guid, 16) == 0) return j + 1;
    return -1;
}

// Works on the states of the last poll. Return chooses the keyboard (0) and leaves guid and name
// untouched; otherwise the first joystick with a button down gives its device number, and -1 means
// no choice yet. The pointers handed out refer to the global slots, which the next DinputInit
// overwrites.
int32_t DinputPickDevice(const uint8_t** guid, const char** name) {
    if (g.keys[plat::DIK_RETURN] & 0x80) return 0;
    for (int32_t j = 0; j < g.joystickCount; ++j) {
        const DinputJoystick& joy = g.joysticks[j];
        for (int32_t b = 0; b < 12; ++b)
            if (joy.state.rgbButtons[b] & 0x80) {
                if (guid) *guid = joy.guid;
                if (name) *name = joy.name;
                return j + 1;
            }
    }
    return -1;
}

DinputJoystick* DinputGetJoystick(int32_t joystick) {
    // Bounded by the array size, not by joystickCount, so the slot returned may have no device.
    return joystick >= 0 && joystick < kMaxJoysticks ? &g.joysticks[joystick] : nullptr;
}

const uint8_t* DinputGetKeyState() {
    // This is the live array, not a copy: its contents change with the next successful keyboard
    // poll.
    return g.keys;
}

#pragma once
// Keyboards and game controllers in the shape of DirectInput 8: an input object that
// enumerates and creates devices, devices with data formats, acquisition, polling and
// state reads, and constant-force effects. The real back end is SDL (keyboard state from
// the event pump, SDL joysticks, rumble); tests install a fake back end.
#include <cstdint>
#include <cstring>

namespace plat {

using DiResult = int32_t;

constexpr DiResult DI_OK = 0;
constexpr DiResult DI_NOEFFECT = 1;
constexpr DiResult DIERR_GENERIC = static_cast<int32_t>(0x80004005u);
constexpr DiResult DIERR_UNSUPPORTED = static_cast<int32_t>(0x80004001u);
constexpr DiResult DIERR_OTHERAPPHASPRIO = static_cast<int32_t>(0x80070005u);
constexpr DiResult DIERR_NOTACQUIRED = static_cast<int32_t>(0x8007000cu);
constexpr DiResult DIERR_OUTOFMEMORY = static_cast<int32_t>(0x8007000eu);
constexpr DiResult DIERR_NOTINITIALIZED = static_cast<int32_t>(0x80070015u);
constexpr DiResult DIERR_INPUTLOST = static_cast<int32_t>(0x8007001eu);
constexpr DiResult DIERR_INVALIDPARAM = static_cast<int32_t>(0x80070057u);
constexpr DiResult DIERR_DEVICENOTREG = static_cast<int32_t>(0x80040154u);
constexpr DiResult DIERR_INCOMPLETEEFFECT = static_cast<int32_t>(0x80040206u);
constexpr DiResult DIERR_EFFECTPLAYING = static_cast<int32_t>(0x80040208u);
constexpr DiResult DIERR_UNPLUGGED = static_cast<int32_t>(0x80040209u);

constexpr uint32_t DIRECTINPUT_VERSION = 0x0800;

// Device classes and enumeration flags.
constexpr uint32_t DI8DEVCLASS_GAMECTRL = 4;
constexpr uint32_t DIEDFL_ATTACHEDONLY = 1;
constexpr int32_t DIENUM_STOP = 0;
constexpr int32_t DIENUM_CONTINUE = 1;

// Cooperative levels.
constexpr uint32_t DISCL_EXCLUSIVE = 0x01;
constexpr uint32_t DISCL_NONEXCLUSIVE = 0x02;
constexpr uint32_t DISCL_FOREGROUND = 0x04;
constexpr uint32_t DISCL_BACKGROUND = 0x08;
constexpr uint32_t DISCL_NOWINKEY = 0x10;

// Object kinds for EnumObjects and the flag of force-feedback actuators.
constexpr uint32_t DIDFT_ALL = 0;
constexpr uint32_t DIDFT_AXIS = 0x03;
constexpr uint32_t DIDFT_BUTTON = 0x0c;
constexpr uint32_t DIDFT_POV = 0x10;
constexpr uint32_t DIDOI_FFACTUATOR = 0x01;

// Effects.
constexpr uint32_t DIEFF_OBJECTOFFSETS = 0x02;
constexpr uint32_t DIEFF_CARTESIAN = 0x10;
constexpr uint32_t DI_INFINITE = 0xffffffffu;
constexpr uint32_t DI_FFNOMINALMAX = 10000;
constexpr uint32_t DIEB_NOTRIGGER = 0xffffffffu;
constexpr uint32_t DIEP_DIRECTION = 0x40;
constexpr uint32_t DIEP_TYPESPECIFICPARAMS = 0x100;
constexpr uint32_t DIEP_START = 0x20000000;
constexpr uint32_t DIES_SOLO = 0x01;
constexpr uint32_t DIJOFS_X = 0;
constexpr uint32_t DIJOFS_Y = 4;

// Axis range of the joystick state: 0 to 65535, centre 0x8000; a hat reads hundredths of
// degrees clockwise from north, 0xffffffff when centred.
constexpr int32_t kAxisCentre = 0x8000;
constexpr uint32_t kHatCentred = 0xffffffffu;

struct DiGuid {
    uint8_t bytes[16];
    bool operator==(const DiGuid& o) const { return std::memcmp(bytes, o.bytes, 16) == 0; }
};

// The system keyboard and the constant-force effect kind.
extern const DiGuid GUID_SysKeyboard;
extern const DiGuid GUID_ConstantForce;

struct DiDeviceInstance {
    DiGuid guidInstance;
    DiGuid guidProduct;
    char productName[260];
};
using DiEnumDevicesCallback = int32_t (*)(const DiDeviceInstance* device, void* ref);

struct DiDeviceObjectInstance {
    uint32_t offset; // byte offset of the object in the joystick state
    uint32_t type;   // DIDFT_AXIS, DIDFT_BUTTON or DIDFT_POV
    uint32_t flags;  // DIDOI_FFACTUATOR for axes that carry force feedback
};
using DiEnumObjectsCallback = int32_t (*)(const DiDeviceObjectInstance* object, void* ref);

// Data formats: what GetDeviceState fills.
struct DiDataFormat {
    uint32_t dataSize;
};
extern const DiDataFormat c_dfDIKeyboard;  // 256 bytes, one per key code, bit 7 down
extern const DiDataFormat c_dfDIJoystick2; // DiJoyState2

// The extended joystick state, 272 bytes.
struct DiJoyState2 {
    int32_t lX, lY, lZ, lRx, lRy, lRz;
    int32_t rglSlider[2];
    uint32_t rgdwPOV[4];
    uint8_t rgbButtons[128];
    int32_t velocity[8]; // axis velocities, accelerations and forces: never filled here
    int32_t acceleration[8];
    int32_t force[8];
};
static_assert(sizeof(DiJoyState2) == 272);

struct DiConstantForce {
    int32_t lMagnitude;
};
struct DiEffect {
    uint32_t dwFlags;
    uint32_t dwDuration;
    uint32_t dwSamplePeriod;
    uint32_t dwGain;
    uint32_t dwTriggerButton;
    uint32_t dwTriggerRepeatInterval;
    uint32_t cAxes;
    const uint32_t* rgdwAxes;
    const int32_t* rglDirection;
    const void* lpEnvelope;
    const DiConstantForce* lpConstant;
    uint32_t dwStartDelay;
};

// Objects are released, not deleted: Release ends the object's life. An effect must be
// released before the device that made it.
class DiEffectObject {
public:
    virtual DiResult SetParameters(const DiEffect* effect, uint32_t flags) = 0;
    virtual DiResult Start(uint32_t iterations, uint32_t flags) = 0;
    virtual DiResult Stop() = 0;
    virtual void Release() = 0;

protected:
    virtual ~DiEffectObject() = default;
};

class DiDevice {
public:
    virtual DiResult SetCooperativeLevel(void* window, uint32_t flags) = 0;
    virtual DiResult SetDataFormat(const DiDataFormat* format) = 0;
    virtual DiResult EnumObjects(DiEnumObjectsCallback callback, void* ref, uint32_t kinds) = 0;
    virtual DiResult CreateEffect(const DiGuid& kind, const DiEffect* effect,
                                  DiEffectObject** out) = 0;
    virtual DiResult Acquire() = 0;
    virtual DiResult Unacquire() = 0;
    virtual DiResult Poll() = 0;
    virtual DiResult GetDeviceState(uint32_t size, void* data) = 0;
    virtual void Release() = 0;

protected:
    virtual ~DiDevice() = default;
};

class DirectInput8 {
public:
    virtual DiResult EnumDevices(uint32_t deviceClass, DiEnumDevicesCallback callback, void* ref,
                                 uint32_t flags) = 0;
    virtual DiResult CreateDevice(const DiGuid& guid, DiDevice** out) = 0;
    virtual void Release() = 0;

protected:
    virtual ~DirectInput8() = default;
};

// Where DirectInput8Create gets its input object.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual DiResult Create(DirectInput8** out) = 0;
};
// Null restores the SDL back end. Returns the previous back end (null for SDL).
InputBackend* SetInputBackend(InputBackend* backend);

DiResult DirectInput8Create(void* instance, uint32_t version, DirectInput8** out);

// The keyboard state that keyboard devices read: 256 bytes, 0x80 while a key is down.
// The application's event pump reports key events with SDL scancodes ...
void InputHandleKey(int32_t scancode, bool down);
// ... or has the whole state taken from SDL's current keyboard state.
void InputPoll();
// Sets or clears one key by its key code (scripted input, tests).
void InputSetKey(uint8_t dik, bool down);
void InputClearKeys();
const uint8_t* InputKeyState();

} // namespace plat

#pragma once
// The engine's input devices: the system keyboard and up to eight joysticks, read once a
// frame into process-wide state, with the lookups the key-setting and option screens use.
// Device numbers: 0 the keyboard, n >= 1 joystick n - 1.
#include "Platform/Input/PlatInput.h"

#include <cstdint>

// What the program's start-up hands over: its main window and its instance.
struct DinputInitArgs {
    void* window;
    void* instance;
};

// One enumerated joystick.
struct DinputJoystick {
    plat::DiDevice* device;      // null when absent or released
    plat::DiEffectObject* force; // the constant-force effect, or null
    plat::DiJoyState2 state;     // last state read
    int32_t forceAxes;           // force-feedback actuator axes, at most 2
    int32_t hatCount;
    int32_t buttonCount;
    uint8_t guid[16]; // instance id
    char name[64];    // product name, always terminated
};

// A row of the key table: one per key code.
struct DinputKey {
    uint32_t code;
    uint32_t selectable;
    const char* name;    // "DIK_..." or null
    const char* label;   // short label or null
    const char* labelJp; // Japanese label (UTF-8) or null
};
const DinputKey& DinputGetKey(uint8_t code);

int32_t DinputInit(const DinputInitArgs* args);
void DinputRelease();
// Reads every joystick, then the keyboard, and notes the first input pressed in the
// controller manager's last-press record.
void DinputPoll();
// Fills the controller manager's device record of one device number.
void DinputBuildDeviceRecord(int32_t device);
void DinputVibrate(int32_t device, int32_t motor, int32_t strength);
int32_t DinputSetForce(DinputJoystick* joystick, int32_t strength);
int32_t DinputStopAllForces();
const char* DinputGetKeyLabel(int32_t code);
const char* DinputGetButtonName(int32_t i);
int32_t DinputGetJoystickGuid(int32_t joystick, uint8_t out[16]);
const char* DinputGetJoystickName(int32_t device);
int32_t DinputGetJoystickCount();
int32_t DinputFindJoystick(const uint8_t guid[16]);
// 0 while Enter is down, else the device number of the first joystick with one of its
// buttons 1 to 12 down (its id and name stored when asked), -1 when nothing is pressed.
int32_t DinputPickDevice(const uint8_t** guid, const char** name);

// The record of joystick j (0 to 7), null outside; the keyboard's last state read.
DinputJoystick* DinputGetJoystick(int32_t joystick);
const uint8_t* DinputGetKeyState();

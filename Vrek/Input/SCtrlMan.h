#pragma once
// The engine process that owns input. Every frame, on user event 7, it polls the devices,
// builds one record per device number and refreshes every registered controller: the
// device values are merged into the controller's input words through its maps, then the
// controller updates itself. Game code only binds devices and maps to its pads.
#include "Vrek/Input/SController.h"
#include "Vrek/Input/SDinput.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <vector>

// One device number's values this frame. The keyboard's value k is 0x80 while key code k
// is down; a joystick's values 0 to 3 are up, down, left, right (1 or 0), 4 to 15 its
// buttons 1 to 12 (0x80 or 0), the rest 0.
struct SDeviceRecord {
    static constexpr int32_t KIND_ABSENT = -1;
    static constexpr int32_t KIND_JOYSTICK = 0;
    static constexpr int32_t KIND_KEYBOARD = 1;
    int32_t kind = KIND_ABSENT;
    int32_t count = 0;
    int32_t values[256] = {};
};

class SCtrlMan : public SProc {
public:
    SCtrlMan();
    ~SCtrlMan() override;

    // The window and instance the devices are opened for; read by INIT.
    void SetInitArgs(const DinputInitArgs& args) { m_initArgs = args; }

    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;

    // Registration, used by the controllers.
    void AddDevice(int32_t device, SController* controller);
    void RemoveDevice(int32_t device, SController* controller);
    void RemoveAll(SController* controller);
    // Drops a controller that is going away, whatever its bound count says.
    void Forget(SController* controller);

    SDeviceRecord* GetRecord(int32_t device) {
        return device >= 0 && device < SController::kDeviceCount ? &m_records[device] : nullptr;
    }

    // The first input pressed this frame: device 0 none, 1 keyboard, j + 2 joystick j; code
    // a key code or a joystick input number 1 to 16.
    bool HasLastPress() const { return m_lastDevice != 0; }
    void SetLastPress(int32_t device, int32_t code) {
        m_lastDevice = device;
        m_lastCode = code;
    }

    // The frame's input pass: poll the devices, build every record, then refresh.
    void InputPass();
    // Merges the current records into every registered controller, in registration
    // order, and updates each.
    void RefreshControllers();

private:
    friend class SCtrlManProbe;

    void Merge(SController* controller);

    SDeviceRecord m_records[SController::kDeviceCount];
    std::vector<SController*> m_controllers;
    int32_t m_lastCode = 0;
    int32_t m_lastDevice = 0;
    int32_t m_accumulator[6] = {};
    DinputInitArgs m_initArgs{nullptr, nullptr};
};

// The controller manager, null when none exists.
SCtrlMan* GetCtrlMan();

#pragma once
// A logical input source: bound to input devices, with up to three maps, refreshed once a
// frame by the controller manager.
#include "Vrek/Input/SBitFlags.h"

#include <cstdint>

// An input map: entry i names the device element that feeds input word i. The manager
// reads all 256 entries, so a map is always a full table.
using SCtrlMapTable = uint8_t[256];

class SController {
public:
    // Device numbers 0 to 15 can be bound: 0 the keyboard, n >= 1 joystick n - 1.
    static constexpr int32_t kDeviceCount = 16;
    static constexpr int32_t kInputWords = 256;

    SController() = default;
    SController(const SController&) = delete;
    SController& operator=(const SController&) = delete;
    // Unbinds all devices.
    virtual ~SController();

    // Through the controller manager (nothing happens without one).
    virtual void Bind(int32_t device);
    virtual void Unbind(int32_t device);
    virtual void UnbindAll();
    // Kind 0 joystick map, 1 keyboard map, 2 marks a menu controller (its table is not
    // read); null clears the kind. Returns the kind.
    virtual int32_t SetMap(int32_t kind, const SCtrlMapTable* table);
    // Vibration request passed to every bound device.
    virtual void SetVibration(int32_t motor, int32_t strength);
    virtual SBitFlags* GetMask(SBitFlags* out) const;
    // Frames a direction is held before it repeats every frame.
    virtual int32_t RepeatDelay() const { return 18; }
    virtual void Update() {}

    // Names the game uses for the same operations.
    void BindDevice(int32_t device) { Bind(device); }
    void Unbind() { UnbindAll(); }
    int32_t SetBindingTable(int32_t kind, const SCtrlMapTable* table) {
        return SetMap(kind, table);
    }
    SBitFlags* GetDevice(SBitFlags* out) const { return GetMask(out); }
    static bool IsBound(const SBitFlags& mask) { return mask.Word() != 0; }

    // What the controller manager reads and writes.
    int32_t BoundCount() const { return m_boundCount; }
    const SBitFlags& BoundMask() const { return m_boundMask; }
    // The 256 input words the manager merges into; null for a controller without them.
    virtual int32_t* InputWords() { return nullptr; }
    // The manager's last press, given to menu controllers.
    virtual void SetLastIn(int32_t code, int32_t device) { (void)code, (void)device; }

private:
    friend class SCtrlMan;
    friend class SControllerProbe;
    int32_t m_boundCount = 0;
    SBitFlags m_boundMask;
    const SCtrlMapTable* m_maps[3] = {nullptr, nullptr, nullptr};
};

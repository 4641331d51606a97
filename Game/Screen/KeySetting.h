#pragma once
// The key setting of the option menu as a machine over one frame's input: the player names
// a device (Enter on the keyboard or any joystick button), then gives each of the nine
// game functions a key or button in a capture window, and leaves through OPTION MENU,
// which writes the map into the settings and binds it. The windows are its host's.
#include "Game/Screen/OptionDefs.h"

#include <cstdint>

struct GameSettings;

// The device lookups the key setting makes (the engine's Dinput helpers; tests fake them).
struct KeyQueries {
    const char* (*keyLabel)(int32_t code); // null: the key cannot be used
    const char* (*buttonName)(int32_t code);
    int32_t (*joystickGuid)(int32_t joystick, uint8_t out[16]);
};
const KeyQueries& DinputKeyQueries();

// One frame of the menu pad: the vertical direction (+1 up, -1 down, with the held
// repeat), the confirm and cancel buttons, and the last input's device (0 none, 1 the
// keyboard, n + 2 joystick n) and code (a key's scan code, a joystick's input number).
struct KeyInput {
    int32_t vertical = 0;
    bool confirm = false;
    bool cancel = false;
    int32_t device = 0;
    int32_t code = -1;
};

// What the key setting asks of the screen around it.
class KeySettingHost {
public:
    virtual ~KeySettingHost() = default;
    virtual void KeySe(int32_t voice) = 0;
    // The device is named: the list in the main window, the cursor on row 2.
    virtual void KeyShowList() = 0;
    virtual void KeyRenderList() = 0;
    // The cursor on a row, with the row's help.
    virtual void KeyRowChanged(int32_t row) = 0;
    // The capture window over a function's row with its prompt, and its closing with the
    // row's help back.
    virtual void KeyOpenCapture(int32_t row) = 0;
    virtual void KeyCloseCapture(int32_t row) = 0;
    // The saved map bound to the pads (Game::ApplyKeySettings).
    virtual void KeyApply() = 0;
    // Back to the option list.
    virtual void KeyEnd() = 0;
};

class KeySetting {
public:
    enum State : int32_t {
        kInactive = 0,
        kStart = 1,
        kDevice = 2,
        kChoose = 3,
        kRelease = 4,
        kCapture = 5,
        kSave = 6,
        kEnd = 7, // any state past kSave ends the key setting
    };
    static constexpr int32_t kKeyEscape = 0x01;
    static constexpr int32_t kKeyEnter = 0x1C;

    void Start(int32_t controller);
    void Frame(const KeyInput& in, GameSettings& s, KeySettingHost& host, const KeyQueries& q);

    bool Active() const { return m_state != kInactive; }
    int32_t GetRow() const { return m_row; }
    // The list: title, controller row, the nine functions with their texts, OPTION MENU.
    const TextRecord* ListRows() const { return m_rows; }

private:
    // Tests read the state below through it.
    friend class KeySettingProbe;

    void NameDevice(const KeyInput& in, GameSettings& s, KeySettingHost& host, const KeyQueries& q);
    void Choose(const KeyInput& in, KeySettingHost& host);
    void Capture(const KeyInput& in, KeySettingHost& host, const KeyQueries& q);
    void SetText(int32_t function, const KeyQueries& q);
    void BuildRows();
    void WaitRelease(int32_t next) {
        m_after = next;
        m_state = kRelease;
    }

    int32_t m_state = kInactive;
    int32_t m_after = kInactive;
    int32_t m_controller = 0;
    int32_t m_device = 0;
    int32_t m_row = kKeyFirstRow;
    uint8_t m_guid[16] = {};
    int32_t m_map[12] = {};
    const char* m_texts[kKeyFunctions] = {};
    TextRecord m_rows[3 + 2 * kKeyFunctions] = {};
};

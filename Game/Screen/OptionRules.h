#pragma once
// The option menu's rules apart from its windows: the volume texts and steps, the display
// calls a SCREEN MODE or WINDOW SIZE value makes, the saving of a key assignment and the
// device name of the KEY SETTING help.
#include <cstdint>
#include <string>

struct GameSettings;

// "OFF" for level -10, else level + 10 ("1" to "20"); buffer has room for 4 bytes.
void FormatVolumeLevel(char* buffer, int32_t level);
// level + dir kept inside -10..10.
int32_t StepVolumeLevel(int32_t level, int32_t dir);

// One display call: size index, windowed flag, rotation.
struct WindowCall {
    int32_t index, windowed, rotation;
    bool operator==(const WindowCall&) const = default;
};
// The full screen of a SCREEN MODE: resolution mode mod 3, rotation mode / 3.
WindowCall FullScreenCall(int32_t screenMode);
// The call of a WINDOW SIZE: 0 full screen in the screen mode, 1..4 the windows.
WindowCall WindowSizeCall(int32_t windowSize, int32_t screenMode);
// The x1.0 window DEFAULT SETTINGS returns to.
inline constexpr WindowCall kDefaultWindowCall = {5, 1, 0};

// The voice preview's level in hundredths of a decibel: -10000 below 1 percent, else
// (percent / 100 - 1) x 3000 + the narration's track volume.
int32_t VoicePreviewLevel(int32_t voicePercent, int32_t trackVolume);

// Writes an edited map of one controller into the settings. Device 1 is the keyboard
// (the other controller loses it: only one controller uses the keyboard), 2 and up a
// joystick (its GUID kept; a controller holding the same joystick loses it). A controller
// set to the keyboard has its GUID cleared, and GUIDs are compared only against a
// controller that is on a joystick, so a stale GUID cannot unbind a keyboard controller.
void SaveKeyAssignment(GameSettings& s, int32_t controller, int32_t device, const uint8_t guid[16],
                       const int32_t map[12]);

// A device name as the help window draws it: UTF-8 turned to Shift-JIS, '?' for what has
// no Shift-JIS form. Split after 24 bytes (25 when byte 24 starts a double-byte
// character) into the first line and the rest; the rest is empty for short names.
struct SplitName {
    std::string first, rest;
};
SplitName SplitDeviceName(const char* utf8);

#pragma once
// The option menu's and key setting's static definitions: their window layouts and the
// texts of their lists and help pages, converted once to the Shift-JIS the windows draw.
#include "Game/Toolkit/TextRecord.h"
#include "Game/Toolkit/WindowLayout.h"

#include <cstdint>

// The option list's rows.
enum OptionRow : int32_t {
    kOptGameMode = 0,
    kOptDifficulty = 1,
    kOptLifeCharge = 2,
    kOptScreenMode = 3,
    kOptWindowSize = 4,
    kOptKeySetting = 5,
    kOptVibration = 6,
    kOptBgmVolume = 7,
    kOptSeVolume = 8,
    kOptVoiceVolume = 9,
    kOptDefaults = 10,
    kOptExit = 11,
    kOptionRows = 12,
};
// Rows 0 to 9 open a value list (the volumes a slider).
inline constexpr int32_t kOptionValueRows = 10;
inline constexpr bool IsVolumeRow(int32_t row) {
    return row >= kOptBgmVolume && row <= kOptVoiceVolume;
}

// The option list, its value lists (by option row 0..9), the DEFAULT SETTINGS confirmation
// and the key-setting list.
extern const WindowLayout OptionListLayout;
extern const WindowLayout OptionValueLayouts[kOptionValueRows];
extern const WindowLayout OptionDefaultsLayout;
extern const WindowLayout KeySettingLayout;

// The key setting's cursor rows: the nine functions from row 2, a gap, OPTION MENU.
inline constexpr int32_t kKeyFunctions = 9;
inline constexpr int32_t kKeyFirstRow = 2;
inline constexpr int32_t kKeyGapRow = 11;
inline constexpr int32_t kKeyDoneRow = 12;

// A value list: its rows (values 0..count-1 after nothing else: the list has no title).
struct OptionValueList {
    TextRecord rows[9];
    int32_t count;
};

struct OptionTexts {
    // The list: title, then for each row its label; the value texts are the Title's.
    TextRecord title;
    TextRecord labels[kOptionRows];
    // Help of each option row: up to three lines.
    TextRecord help[kOptionRows][3];
    // Value lists of rows 0..6 (KEY SETTING lists the controllers); a value's help page.
    OptionValueList values[7];
    TextRecord valueHelp[7][9][3];
    // The volume rows' help pages (BGM, SE, VOICE).
    TextRecord volumeHelp[3][2];
    // Value texts of the option list by row (rows 0..4 and 6).
    const char* const* valueNames[7];
    int32_t valueCounts[7];
    // DEFAULT SETTINGS.
    TextRecord defaults[3];
    TextRecord defaultsHelp[2][2];
    // Key setting.
    TextRecord keyTitle;
    const char* keyController[2]; // "* CONTROLLER n *"
    TextRecord keyLabels[kKeyFunctions];
    TextRecord keyDone;
    TextRecord keyHelp[kKeyDoneRow + 1][2]; // by cursor row; rows 2..10 and 12
    TextRecord keyCapture[kKeyFunctions][2];
    TextRecord keyPrompt[2][3];
    TextRecord keyCaptureMark[1];
    // Pieces of the KEY SETTING value help.
    const char* controllerHelpHead; // "コントローラ"
    const char* controllerHelpTail; // "の設定を行います。"
    const char* deviceOpen;         // "※「 "
    const char* deviceClose;        // " 」"
    const char* deviceNone;         // "未設定"
};
const OptionTexts& GetOptionTexts();

// The window-size labels of the option list (index = WINDOW SIZE).
inline constexpr int32_t kWindowSizes = 5;
// The option help lines' pen: x 20, y 28 + 60 k.
inline constexpr int32_t kOptionHelpX = 20, kOptionHelpY = 28, kOptionHelpStep = 60;

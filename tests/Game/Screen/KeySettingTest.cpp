/*
 * Drives the key-setting screen frame by frame with scripted input and checks what it leaves
 * behind. A script is parsed into one input per frame, the screen runs on fake key names and
 * joystick ids, and a recording host stands in for the game's side. Each table row then compares
 * the final state, the sounds in order, the shown texts, the device words and the number of
 * applies. A separate test checks the button map and joystick id written when the screen is left
 * through OPTION MENU.
 */
#include "Game/Screen/KeySetting.h"

#include "Game/Core/GameSettings.h"
#include "tests/Game/Screen/KeySettingProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The keyboard's labels: Z X C S, Enter and the arrows; 0x70 has none.
const char* Label(int32_t code) {
    // The scripts write these codes in hex, so K2d is X and Kc8 is UP. The null for other codes
    // matters twice: 0x70 in the starting map shows as "----", and pressing K70 during a capture
    // is refused.
    switch (code) {
    case 0x2C:
        return "Z";
    case 0x2D:
        return "X";
    case 0x2E:
        return "C";
    case 0x1F:
        return "S";
    case 0x1C:
        return "Enter";
    case 0xC8:
        return "UP";
    case 0xD0:
        return "DOWN";
    case 0xCB:
        return "LEFT";
    case 0xCD:
        return "RIGHT";
    default:
        return nullptr;
    }
}
const char* Button(int32_t code) {
    // Index 0 and codes outside 0 to 16 give an empty text, which the screen shows as "----". Code
    // 5 is "Button  1" and 16 is "Button 12", because the four directions come first.
    static const char* names[17] = {"",          "UP",        "DOWN",      "LEFT",      "RIGHT",
                                    "Button  1", "Button  2", "Button  3", "Button  4", "Button  5",
                                    "Button  6", "Button  7", "Button  8", "Button  9", "Button 10",
                                    "Button 11", "Button 12"};
    return code >= 0 && code <= 16 ? names[code] : "";
}
// Joystick j's instance id: every byte j + 1.
int32_t Guid(int32_t j, uint8_t out[16]) {
    // Ids differ per joystick, so a test can tell whose was stored: joystick 0 gives sixteen 1s,
    // joystick 1 sixteen 2s.
    std::memset(out, j + 1, 16);
    return 0;
}
const KeyQueries kFake = {&Label, &Button, &Guid};

class Host : public KeySettingHost {
public:
    // Each voice number is followed by a space, so the expected strings must end in one too, as in
    // "4 3 4 ".
    void KeySe(int32_t voice) override { se += std::to_string(voice) + " "; }
    void KeyShowList() override { ++shown; }
    void KeyRenderList() override {}
    void KeyRowChanged(int32_t) override {}
    void KeyOpenCapture(int32_t) override { ++captures; }
    void KeyCloseCapture(int32_t) override {}
    void KeyApply() override { ++applies; }
    void KeyEnd() override { ++ends; }
    std::string se;
    int32_t shown = 0, captures = 0, applies = 0, ends = 0;
};

// A press script: N nothing, E Enter, X Escape, Khh a key (hex scan code), Jd:c joystick
// device d with input c, U/D up and down, C confirm, B cancel.
std::vector<KeyInput> Parse(const std::string& script) {
    std::vector<KeyInput> frames;
    std::istringstream in(script);
    std::string t;
    while (in >> t) {
        // A fresh input for every token means nothing stays pressed by itself: "K2c K2c" holds a
        // key for two frames and N releases it.
        KeyInput k;
        switch (t[0]) {
        case 'E':
            k.device = 1, k.code = 0x1C;
            break;
        case 'X':
            k.device = 1, k.code = 0x01;
            break;
        case 'K':
            // The digits after the K are read in base 16, so "K2d" gives 0x2D on device 1, the
            // keyboard.
            k.device = 1, k.code = std::stoi(t.substr(1), nullptr, 16);
            break;
        case 'J':
            // "J3:6" sets device 3 and code 6. Joystick j is device j + 2, since device 1 is the
            // keyboard.
            std::sscanf(t.c_str(), "J%d:%d", &k.device, &k.code);
            break;
        case 'U':
            k.vertical = 1;
            break;
        case 'D':
            k.vertical = -1;
            break;
        case 'C':
            k.confirm = true;
            break;
        case 'B':
            k.cancel = true;
            break;
        default:
            // N lands here and still adds a frame, one with no input.
            break;
        }
        frames.push_back(k);
    }
    return frames;
}

struct Case {
    const char* name;
    int32_t controller;
    // -1 means no device, 0 the keyboard and j + 1 joystick j, one less than the device number in
    // a script.
    int32_t before[2]; // the settings' device words before
    const char* script;
    int32_t state;     // after the script
    // In these rows 4 sounds for an accepted press, 3 for a cursor move and 10 for a refusal or an
    // escape.
    const char* se;    // every sound, in order
    const char* texts; // the nine value texts joined by '|'; null: not checked
    int32_t device[2]; // the settings' device words after the script
    // 1 in the rows that leave through OPTION MENU, 0 in the others, including the one that ends
    // by Escape.
    int32_t applies;   // ApplyKeySettings calls
};

// Keyboard named: "N N E"; the capture of the row under the cursor: "C N" then the key.
const Case kCases[] = {
    {"enter names the keyboard",
     0,
     {-1, 1},
     "N N E",
     KeySetting::kChoose,
     "4 ",
     "Z|X|C|S|----|UP|DOWN|LEFT|RIGHT",
     {-1, 1},
     0},
    {"a joystick names itself",
     1,
     {-1, 1},
     "N N J3:6",
     KeySetting::kChoose,
     "4 ",
     "Button  1|Button  2|Button  3|----|Button 12|UP|DOWN|LEFT|RIGHT",
     {-1, 1},
     0},
    {"nothing pressed waits", 0, {-1, 1}, "N N N N", KeySetting::kDevice, "", nullptr, {-1, 1}, 0},
    {"escape ends unchanged",
     0,
     {-1, 1},
     "N N X N",
     KeySetting::kInactive,
     "10 ",
     nullptr,
     {-1, 1},
     0},
    {"another key is refused until released",
     0,
     {-1, 1},
     "N N K2c K2c N",
     KeySetting::kDevice,
     "10 ",
     nullptr,
     {-1, 1},
     0},
    {"a duplicate unassigns the other function",
     0,
     {-1, 1},
     "N N E C N K2d",
     KeySetting::kChoose,
     "4 4 4 ",
     "X|----|C|S|----|UP|DOWN|LEFT|RIGHT",
     {-1, 1},
     0},
    {"escape unassigns",
     0,
     {-1, 1},
     "N N E C N X",
     KeySetting::kChoose,
     "4 4 10 ",
     "----|X|C|S|----|UP|DOWN|LEFT|RIGHT",
     {-1, 1},
     0},
    {"enter cancels",
     0,
     {-1, 1},
     "N N E C N E",
     KeySetting::kChoose,
     "4 4 10 ",
     "Z|X|C|S|----|UP|DOWN|LEFT|RIGHT",
     {-1, 1},
     0},
    {"arrows are refused on START&PAUSE",
     0,
     {-1, 1},
     "N N E D D D D C N Kc8",
     KeySetting::kChoose,
     "4 3 3 3 3 4 10 ",
     "Z|X|C|S|----|UP|DOWN|LEFT|RIGHT",
     {-1, 1},
     0},
    {"a key without a label is refused",
     0,
     {-1, 1},
     "N N E C N K70 K70 N K1f",
     KeySetting::kChoose,
     "4 4 10 4 ",
     "S|X|C|----|----|UP|DOWN|LEFT|RIGHT",
     {-1, 1},
     0},
    {"other devices are ignored",
     0,
     {-1, 1},
     "N N E C N J2:5 J2:5",
     KeySetting::kCapture,
     "4 4 ",
     nullptr,
     {-1, 1},
     0},
    {"up wraps over the gap to OPTION MENU",
     0,
     {-1, 1},
     "N N E U C N",
     KeySetting::kInactive,
     "4 3 4 ",
     nullptr,
     {0, 1},
     1},
    {"cancel goes to OPTION MENU without leaving",
     0,
     {-1, 1},
     "N N E B",
     KeySetting::kChoose,
     "4 3 ",
     nullptr,
     {-1, 1},
     0},
    {"the keyboard leaves the other controller",
     1,
     {0, 1},
     "N N E B C N",
     KeySetting::kInactive,
     "4 3 4 ",
     nullptr,
     {-1, 0},
     1},
    {"a joystick taken twice leaves the other controller",
     0,
     {-1, 1},
     "N N J2:5 B C N",
     KeySetting::kInactive,
     "4 3 4 ",
     nullptr,
     {1, -1},
     1},
    // Controller 1 moved from joystick 0 to the keyboard, its old id still stored.
    {"a stale id does not unbind a keyboard controller",
     1,
     {0, -1},
     "N N J2:5 B C N",
     KeySetting::kInactive,
     "4 3 4 ",
     nullptr,
     {0, 1},
     1},
};

TEST(KeySettingScripts, EachScriptEndsInItsStateWithItsSoundsAndSettings) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameSettings s = DefaultSettings();
        // The first nine entries are the functions in the order of the texts. Index 4 holds the
        // code without a label, hence the "----" between S and UP.
        const int32_t keys[12] = {0x2C, 0x2D, 0x2E, 0x1F, 0x70, 0xC8, 0xD0, 0xCB, 0xCD, 0, 0, 0};
        std::copy(keys, keys + 12, s.keyMap);
        // Only the tested controller's row is set. The -1 at index 3 reads "----" and the 16 at
        // index 4 "Button 12", as the joystick row expects.
        const int32_t buttons[12] = {5, 6, 7, -1, 16, 1, 2, 3, 4, 0, 0, 0};
        std::copy(buttons, buttons + 12, s.padMap[c.controller]);
        // Joystick 0's id (1s) on both: controller 2's own, controller 1's left over.
        s.device[0] = c.before[0];
        s.device[1] = c.before[1];
        std::memset(s.deviceGuid, 1, sizeof s.deviceGuid);
        KeySetting k;
        Host host;
        k.Start(c.controller);
        for (const KeyInput& in : Parse(c.script))
            k.Frame(in, s, host, kFake);
        EXPECT_EQ(KeySettingProbe(k).GetState(), c.state);
        EXPECT_EQ(host.se, c.se);
        // The null check must come first: comparing a std::string with a null pointer is
        // undefined.
        if (c.texts) {
            std::string joined;
            for (int32_t f = 0; f < kKeyFunctions; ++f)
                joined += std::string(f ? "|" : "") + KeySettingProbe(k).ValueText(f);
            EXPECT_EQ(joined, c.texts);
        }
        // Both words are checked because taking a device can unbind the other controller: from
        // {-1, 1}, controller 0 taking joystick 0 ends with {1, -1}.
        EXPECT_EQ(s.device[0], c.device[0]);
        EXPECT_EQ(s.device[1], c.device[1]);
        EXPECT_EQ(host.applies, c.applies);
        // Exactly one end call is expected when the screen closes, and none while it is still
        // open.
        EXPECT_EQ(host.ends, c.state == KeySetting::kInactive ? 1 : 0);
    }
}

TEST(KeySettingScripts, SavingWritesTheEditedMapOfTheNamedDevice) {
    GameSettings s = DefaultSettings();
    // Neither controller starts with a device, so the 2 checked below can only come from this run.
    s.device[0] = s.device[1] = -1;
    KeySetting k;
    Host host;
    k.Start(0);
    // Joystick 1 (device 3): SHOT&VELNORATH to button 4, then OPTION MENU.
    for (const KeyInput& in : Parse("N N J3:5 C N J3:8 B C N"))
        k.Frame(in, s, host, kFake);
    // J3:5 only names the joystick. After "C N" opens the capture on the first row, J3:8 replaces
    // that row's button, and "B C N" leaves through OPTION MENU, which saves.
    EXPECT_EQ(s.padMap[0][0], 8);
    EXPECT_EQ(s.device[0], 2);
    uint8_t guid[16];
    // Joystick 1's id is all 2s, matching the fake's j + 1.
    std::memset(guid, 2, 16);
    EXPECT_EQ(std::memcmp(s.deviceGuid[0], guid, 16), 0);
    EXPECT_EQ(host.applies, 1);
}

} // namespace

/*
 * Checks the option menu's rules as plain functions, with no title or dispatcher running: volume
 * levels, display calls, the voice preview's loudness, key assignment and the splitting of device
 * names. Most compare a returned value, while the key assignment tests let SaveKeyAssignment
 * change a GameSettings and then look at both controllers, since binding one may unbind the other.
 */
#include "Game/Screen/OptionRules.h"

#include "Game/Core/GameSettings.h"
#include "Game/Core/VolumeLevel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Volume(int32_t level) {
    // Room for three characters and the terminator, which the longest text here, "OFF", fills.
    char buffer[4] = {};
    FormatVolumeLevel(buffer, level);
    return buffer;
}

TEST(OptionRules, VolumeTextsAndStepsStayInsideTheLevels) {
    // Built before the first conversion between percent and level.
    BuildVolumePercentTable();
    EXPECT_EQ(Volume(-10), "OFF");
    EXPECT_EQ(Volume(-9), "1");
    EXPECT_EQ(Volume(10), "20");
    EXPECT_EQ(Volume(VolumePercentToLevel(75)), "10"); // the default
    EXPECT_EQ(VolumeLevelToPercent(-10), 0);
    EXPECT_EQ(VolumeLevelToPercent(10), 100);
    // Steps past either end stay there and don't wrap.
    EXPECT_EQ(StepVolumeLevel(10, 1), 10);
    EXPECT_EQ(StepVolumeLevel(-10, -1), -10);
    EXPECT_EQ(StepVolumeLevel(0, 1), 1);
    // Two steps up from the default store 80 percent.
    EXPECT_EQ(VolumeLevelToPercent(StepVolumeLevel(StepVolumeLevel(0, 1), 1)), 80);
}

TEST(OptionRules, DisplayCallsOfTheScreenModesAndWindowSizes) {
    // These modes fit mode % 3 for the size and mode / 3 for the rotation: 7 gives 1 and 2, 5
    // gives 2 and 1.
    EXPECT_EQ(FullScreenCall(7), (WindowCall{1, 0, 2})); // VERTICAL-R2: 800 x 600 turned
    EXPECT_EQ(FullScreenCall(3), (WindowCall{0, 0, 1}));
    // A window ignores the screen mode, 7 here; size 0 falls back to the full screen call.
    for (int32_t size = 1; size <= 4; ++size)
        EXPECT_EQ(WindowSizeCall(size, 7), (WindowCall{size + 3, 1, 0}));
    EXPECT_EQ(WindowSizeCall(0, 5), (WindowCall{2, 0, 1}));
}

TEST(OptionRules, TheVoicePreviewLevelFollowsTheVoiceVolume) {
    EXPECT_EQ(VoicePreviewLevel(0, 0), -10000);
    EXPECT_EQ(VoicePreviewLevel(100, -200), -200);
    EXPECT_EQ(VoicePreviewLevel(75, 32), -750 + 32);
    // Each percent below 100 takes off 30, so 1 gives -99 * 30 = -2970. Zero is silence whatever
    // the track volume.
    EXPECT_EQ(VoicePreviewLevel(1, 0), -2970);
}

class KeyAssignment : public ::testing::Test {
protected:
    void SetUp() override {
        s = DefaultSettings();
        // All different, so a key stored under the wrong index shows: entry 3 must be 43.
        for (int32_t i = 0; i < 12; ++i)
            map[i] = 40 + i;
        std::memset(guidA, 0xA1, 16);
        std::memset(guidB, 0xB2, 16);
    }
    GameSettings s{};
    int32_t map[12] = {};
    uint8_t guidA[16] = {}, guidB[16] = {}, zero[16] = {};
};

TEST_F(KeyAssignment, OnlyOneControllerKeepsTheKeyboard) {
    s.device[0] = 0;
    s.device[1] = 2;
    // The device argument is one above what is stored: 1, the keyboard, is kept as 0.
    SaveKeyAssignment(s, 1, 1, zero, map);
    EXPECT_EQ(s.device[0], -1);
    EXPECT_EQ(s.device[1], 0);
    EXPECT_EQ(s.keyMap[3], 43);
    EXPECT_EQ(std::memcmp(s.deviceGuid[1], zero, 16), 0);
}

TEST_F(KeyAssignment, AJoystickChosenTwiceStaysWithTheControllerSetLast) {
    s.device[0] = 1;
    std::memcpy(s.deviceGuid[0], guidA, 16);
    SaveKeyAssignment(s, 1, 3, guidA, map); // joystick 1 (device 3) for controller 2
    EXPECT_EQ(s.device[1], 2);
    EXPECT_EQ(s.padMap[1][0], 40);
    // The same GUID marks it as the same joystick, so the earlier controller loses both its device
    // and its GUID.
    EXPECT_EQ(s.device[0], -1);
    EXPECT_EQ(std::memcmp(s.deviceGuid[0], zero, 16), 0);
    // Another joystick leaves the first controller alone.
    s.device[0] = 1;
    std::memcpy(s.deviceGuid[0], guidB, 16);
    SaveKeyAssignment(s, 1, 3, guidA, map);
    EXPECT_EQ(s.device[0], 1);
}

TEST_F(KeyAssignment, AKeyboardControllerKeepsItsBindingWhenItsOldJoystickIsChosenElsewhere) {
    // Controller 1 was on joystick A and moved to the keyboard.
    s.device[0] = 1;
    std::memcpy(s.deviceGuid[0], guidA, 16);
    SaveKeyAssignment(s, 0, 1, zero, map);
    EXPECT_EQ(std::memcmp(s.deviceGuid[0], zero, 16), 0);
    // Even a GUID left over from an older file does not unbind it.
    std::memcpy(s.deviceGuid[0], guidA, 16);
    SaveKeyAssignment(s, 1, 2, guidA, map);
    // GUIDs count only for a controller on a joystick.
    EXPECT_EQ(s.device[0], 0);
    EXPECT_EQ(s.device[1], 1);
}

TEST(OptionRules, DeviceNamesSplitOnACharacterBoundaryAfter24Bytes) {
    struct Case {
        const char* utf8;
        std::string first, rest;
    };
    // The limit counts converted bytes, so the 23 letters with a double-byte character make a
    // first line of 25. The "\xFF" literal ends before "A", which would otherwise be read as
    // another hex digit.
    const Case cases[] = {
        {"Pad", "Pad", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX", "YZ"},
        // A double-byte character over bytes 24 and 25 stays whole on the first line.
        {"ABCDEFGHIJKLMNOPQRSTUVW\xE3\x81\x82Z", "ABCDEFGHIJKLMNOPQRSTUVW\x82\xA0", "Z"},
        // What Shift-JIS lacks becomes '?'.
        {"Pad \xC3\xA9", "Pad ?", ""},
        {"\xFF"
         "A",
         "?A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const SplitName n = SplitDeviceName(c.utf8);
        EXPECT_EQ(n.first, c.first);
        EXPECT_EQ(n.rest, c.rest);
    }
}

} // namespace

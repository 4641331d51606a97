/*
 * Works out the option menu's values without touching windows or sound: numbers become texts,
 * levels or display calls, and a key assignment is written into the settings. The functions keep
 * no state between calls. SaveKeyAssignment changes the settings it is given, and SplitDeviceName
 * builds its result character by character through the code page converter.
 */
#include "Game/Screen/OptionRules.h"

#include "Game/Core/GameSettings.h"
#include "Game/Core/VolumeLevel.h"
#include "Platform/Font/PlatCodePage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

void FormatVolumeLevel(char* buffer, int32_t level) {
    if (level <= kVolumeLevelMin)
        std::snprintf(buffer, 4, "OFF");
    else {
        // 1 to 20; the buffer holds three characters and the end.
        const int32_t shown = std::min(level, kVolumeLevelMax) + 10;
        // to_chars writes no terminator; the largest value, 20, takes two characters, so the end
        // still fits.
        char* end = std::to_chars(buffer, buffer + 3, shown).ptr;
        *end = '\0';
    }
}

int32_t StepVolumeLevel(int32_t level, int32_t dir) {
    return std::clamp(level + dir, kVolumeLevelMin, kVolumeLevelMax);
}

WindowCall FullScreenCall(int32_t screenMode) {
    return {screenMode % 3, 0, screenMode / 3};
}

WindowCall WindowSizeCall(int32_t windowSize, int32_t screenMode) {
    if (windowSize == 0) return FullScreenCall(screenMode);
    // The x1.0 window is windowSize 2 and gives index 5, the same call as kDefaultWindowCall.
    return {windowSize + 3, 1, 0};
}

int32_t VoicePreviewLevel(int32_t voicePercent, int32_t trackVolume) {
    if (voicePercent < 1) return -10000;
    // At 50 percent this is -0.5 x 3000 = -1500, before the track volume is added.
    const double db = (voicePercent / 100.0 - 1.0) * 100.0 * 100.0 * 0.3;
    return static_cast<int32_t>(db) + trackVolume;
}

void SaveKeyAssignment(GameSettings& s, int32_t controller, int32_t device, const uint8_t guid[16],
                       const int32_t map[12]) {
    const int32_t c = controller & 1, other = c ^ 1;
    // The stored number is one lower than device: 0 is the keyboard, 1 and up a joystick, and -1
    // marks a controller that lost its device.
    if (device == 1) {
        std::copy(map, map + kKeyMapEntries, s.keyMap);
        s.device[c] = 0;
        std::memset(s.deviceGuid[c], 0, 16);
        if (s.device[other] == 0) s.device[other] = -1;
        return;
    }
    std::copy(map, map + kKeyMapEntries, s.padMap[c]);
    s.device[c] = device - 1;
    std::memcpy(s.deviceGuid[c], guid, 16);
    if (s.device[other] > 0 && std::memcmp(s.deviceGuid[0], s.deviceGuid[1], 16) == 0) {
        std::memset(s.deviceGuid[other], 0, 16);
        s.device[other] = -1;
    }
}

namespace {

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 0;
}

} // namespace

SplitName SplitDeviceName(const char* utf8) {
    constexpr size_t kFirstLine = 24;
    SplitName out;
    std::string sjis;
    size_t cut = 0; // the first character boundary at or after kFirstLine
    const size_t n = utf8 ? std::strlen(utf8) : 0;
    for (size_t i = 0; i < n;) {
        size_t len = SequenceLength(static_cast<unsigned char>(utf8[i]));
        // A bad or cut-off sequence is taken as one byte, so the loop still advances.
        if (len == 0 || i + len > n) len = 1;
        std::string ch;
        // Tested before appending: 23 bytes plus a double-byte character put the cut at 25, and a
        // name that ends at exactly 24 is not split.
        if (cut == 0 && sjis.size() >= kFirstLine) cut = sjis.size();
        if (plat::Utf8ToCodePage(plat::CP_SHIFT_JIS, utf8 + i, len, &ch) && !ch.empty())
            sjis.append(ch.data(), ch.size());
        else
            sjis.push_back('?');
        i += len;
    }
    if (cut == 0) {
        out.first = sjis;
        return out;
    }
    out.first = sjis.substr(0, cut);
    out.rest = sjis.substr(cut);
    return out;
}

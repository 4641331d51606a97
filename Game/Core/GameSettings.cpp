/*
 * Provides the default settings, checks, loads and saves the settings record, and holds a few
 * small helpers for the build date, cell drawing and shutdown. The defaults are built at compile
 * time and serve both as the fallback for a failed load and as the source for single bad fields. A
 * loaded record goes through SanitizeSettings before it reaches the caller, so code that divides
 * by or indexes with a checked setting can count on its range.
 */
#include "Game/Core/GameSettings.h"

#include "Game/Core/GameMode.h"
#include "Game/Core/PackedSave.h"
#include "Platform/App/PlatProcess.h"
#include "Vrek/Graphic/SGpCell.h"

#include <cstring>

namespace {

constexpr GameSettings MakeDefaults() {
    // The braces zero the whole record first, so a field not named below defaults to 0.
    GameSettings s{};
    s.coinsPerCredit = 1;
    s.creditsPerCoinSet = 1;
    s.coinsPerContinue = 1;
    s.coinPlay = 1;
    s.continueEnabled = 1;
    s.difficulty = 2;
    s.startLives = 3;
    s.startStock = 3;
    s.bgmVolume = 75;
    s.seVolume = 75;
    s.soundBalance = 0;
    s.demoSound = 1;
    s.lifeCharge = 2;
    s.voiceVolume = 75;
    s.practiceStage = 0;
    s.unlockFlags = 1;
    s.rapidShotEnabled = 1;
    s.vibration = 1;
    s.gameMode = kGameModeDirector;
    s.screenMode = 0;
    s.windowSize = 2;
    constexpr int32_t pad[kKeyMapEntries] = {5, 6, -1, -1, 7, 1, 2, 3, 4, 0, 0, 0};
    // Z, X, C, S, left Ctrl, Up, Down, Left, Right.
    constexpr int32_t keys[kKeyMapEntries] = {0x2C, 0x2D, 0x2E, 0x1F, 0x1D, 0xC8,
                                              0xD0, 0xCB, 0xCD, 0,    0,    0};
    for (int32_t i = 0; i < kKeyMapEntries; ++i) {
        s.padMap[0][i] = pad[i];
        s.padMap[1][i] = pad[i];
        s.keyMap[i] = keys[i];
    }
    s.device[0] = -1;
    s.device[1] = -1;
    return s;
}

constexpr GameSettings kDefaults = MakeDefaults();

// Puts the default back when the value lies outside [lo, hi].
int32_t Keep(int32_t& value, int32_t lo, int32_t hi, int32_t fallback) {
    // Both ends of the range are valid; the result is 1 for a replaced value, so the caller can
    // add up the repairs.
    if (value >= lo && value <= hi) return 0;
    value = fallback;
    return 1;
}

} // namespace

const GameSettings& DefaultSettings() {
    return kDefaults;
}

// Repairs field by field and returns how many were replaced. With seVolume at 130 and the rest in
// range, seVolume becomes 75, the other settings survive and the result is 1.
int32_t SanitizeSettings(GameSettings& s) {
    const GameSettings& d = kDefaults;
    int32_t n = 0;
    // The coin counter divides by coinsPerCredit; credits cap at 9.
    n += Keep(s.coinsPerCredit, 1, 99, d.coinsPerCredit);
    n += Keep(s.creditsPerCoinSet, 1, 9, d.creditsPerCoinSet);
    n += Keep(s.coinsPerContinue, 1, 99, d.coinsPerContinue);
    n += Keep(s.coinPlay, 0, 1, d.coinPlay);
    n += Keep(s.continueEnabled, 0, 1, d.continueEnabled);
    n += Keep(s.difficulty, 0, 4, d.difficulty);
    n += Keep(s.startLives, 1, 9, d.startLives);
    n += Keep(s.startStock, 0, 5, d.startStock);
    n += Keep(s.bgmVolume, 0, 100, d.bgmVolume);
    n += Keep(s.seVolume, 0, 100, d.seVolume);
    n += Keep(s.soundBalance, -100, 100, d.soundBalance);
    n += Keep(s.demoSound, 0, 1, d.demoSound);
    n += Keep(s.lifeCharge, 0, 4, d.lifeCharge);
    n += Keep(s.voiceVolume, 0, 100, d.voiceVolume);
    n += Keep(s.practiceStage, 0, 5, d.practiceStage);
    n += Keep(s.rapidShotEnabled, 0, 1, d.rapidShotEnabled);
    n += Keep(s.vibration, 0, 1, d.vibration);
    n += Keep(s.gameMode, kGameModeArcade, kGameModeDirector, d.gameMode);
    n += Keep(s.screenMode, 0, 8, d.screenMode);
    n += Keep(s.windowSize, 0, 4, d.windowSize);
    // Pad entries may be -1, which the defaults use too, while key entries start at 0.
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t i = 0; i < kKeyMapEntries; ++i)
            n += Keep(s.padMap[c][i], -1, 16, d.padMap[c][i]);
    for (int32_t i = 0; i < kKeyMapEntries; ++i)
        n += Keep(s.keyMap[i], 0, 255, d.keyMap[i]);
    // Device numbers name up to eight joysticks.
    for (int32_t c = 0; c < 2; ++c)
        n += Keep(s.device[c], -1, 8, d.device[c]);
    return n;
}

void LoadSettings(GameSettings& settings, const char* path) {
    // Reading into a local record keeps a failed read from leaving the caller with half-filled
    // settings.
    GameSettings loaded;
    if (!LoadPackedSave(path, kSettingsTag, &loaded, kSettingsSize)) {
        settings = kDefaults;
        return;
    }
    SanitizeSettings(loaded);
    settings = loaded;
}

int32_t SaveSettings(const GameSettings& settings, const char* path) {
    return SavePackedSave(path, kSettingsTag, &settings, kSettingsSize) ? 0 : -1;
}

// Adds up the record's bytes modulo 256, so 200 + 100 gives 44. The record is copied into a byte
// array first, and padding bytes within kSettingsSize would count too.
uint8_t SettingsChecksum(const GameSettings& record) {
    uint8_t bytes[kSettingsSize];
    std::memcpy(bytes, &record, kSettingsSize);
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum = static_cast<uint8_t>(sum + b);
    return sum;
}

// Needs room for 17 characters in out, the terminator included. It expects the layouts of __DATE__
// (\"Mmm dd yyyy\") and __TIME__ (\"hh:mm:ss\").
char* FormatBuildDate(char* out, const char* date, const char* time) {
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The template is written first, terminator included, so missing or short input still returns
    // a complete string.
    std::memcpy(out, "2000/00/00 00:00", 17);
    if (!date || !time || std::strlen(date) < 11 || std::strlen(time) < 5) return out;
    int32_t month = 0;
    // Month names sit three letters apart: \"Mar\" matches at offset 6, so m = 2 and month = 3,
    // written as \"03\". An unknown name leaves 0 and gives \"00\".
    for (int32_t m = 0; m < 12; ++m)
        if (std::memcmp(date, kMonths + m * 3, 3) == 0) month = m + 1;
    std::memcpy(out, date + 7, 4);
    out[5] = static_cast<char>('0' + month / 10);
    out[6] = static_cast<char>('0' + month % 10);
    // The compiler pads a one-digit day with a blank.
    out[8] = date[4] == ' ' ? '0' : date[4];
    out[9] = date[5];
    // Five characters take hours and minutes and leave the terminator at index 16 in place.
    std::memcpy(out + 11, time, 5);
    return out;
}

void DrawCellQuad(float x, float y, PrimBuilder& builder, const SGpCell& cell, int32_t align) {
    const float w = cell.size.x, h = cell.size.y;
    float left = x, top = y;
    // Align 1 centres the cell across x only, and y stays its top edge: a cell 32 wide at x = 100
    // spans 84 to 116. Align 0 takes x as the left edge.
    if (align == 1) {
        left = x - w / 2;
    } else if (align != 0) {
        left = top = 0;
    }
    // The corners run top left, top right, bottom left, bottom right, and cell.uv is read with the
    // same index, so changing one order without the other would twist the picture.
    const float xs[4] = {left, left + w, left, left + w};
    const float ys[4] = {top, top, top + h, top + h};
    for (int32_t i = 0; i < 4; ++i) {
        builder.SetPosition(xs[i], ys[i], 0);
        builder.SetTexCoord(cell.uv[i]);
        builder.EmitVertex();
    }
    builder.Submit(builder.Finish());
}

bool EnableShutdownPrivilege() {
    return plat::EnableShutdownPrivilege();
}

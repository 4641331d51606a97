#pragma once
// The options record of the game and its file "Data\VEL3.dat". The record is 72
// little-endian words, stored in the file as they stand, so the field order is the file's.
#include <cstddef>
#include <cstdint>

class SGpObj;
struct SGpCell;
struct SVec2;

inline constexpr int32_t kKeyMapEntries = 12;

struct GameSettings {
    int32_t coinsPerCredit;    // coins needed to start; divisor of the credit count
    int32_t creditsPerCoinSet; // credits bought by each coinsPerCredit coins
    int32_t coinsPerContinue;
    int32_t coinPlay;        // 1: starting and continuing need credits; 0: free play
    int32_t continueEnabled; // 1: the continue countdown; 0: game over at once
    int32_t difficulty;      // 0..4
    int32_t startLives;
    int32_t startStock;
    int32_t reserved8;
    int32_t bgmVolume;     // percent 0..100
    int32_t seVolume;      // percent 0..100
    int32_t soundBalance;  // percent of 30% of full pan
    int32_t demoSound;     // 1: the attract demo is heard
    int32_t lifeCharge;    // 0..4, selects the extend thresholds
    int32_t voiceVolume;   // percent 0..100
    int32_t practiceStage; // 0 off; n: the title's start plays stage n in practice
    int32_t unlockFlags;   // bit 0: the extra choices
    int32_t rapidShotEnabled;
    int32_t reserved18;
    int32_t reserved19;
    int32_t vibration;                 // 0 on, 1 off
    int32_t gameMode;                  // GameModeCode: arcade or director's mode
    int32_t screenMode;                // 0..8: resolution n mod 3, orientation n div 3
    int32_t windowSize;                // 0 full screen, 1..4 windowed
    int32_t padMap[2][kKeyMapEntries]; // joystick input numbers per game input, 0/-1 unset
    int32_t keyMap[kKeyMapEntries];    // DirectInput key codes per game input, 0 unset
    int32_t device[2];                 // 0 keyboard, n >= 1 the joystick of deviceGuid, -1 none
    int32_t reserved62;
    int32_t reserved63;
    uint8_t deviceGuid[2][16]; // joystick instance GUIDs, Windows layout
};
static_assert(sizeof(GameSettings) == 288, "the settings record is 288 bytes");
static_assert(offsetof(GameSettings, padMap) == 0x60);
static_assert(offsetof(GameSettings, keyMap) == 0xc0);
static_assert(offsetof(GameSettings, device) == 0xf0);
static_assert(offsetof(GameSettings, deviceGuid) == 0x100);

inline constexpr uint32_t kSettingsSize = sizeof(GameSettings);
inline constexpr uint16_t kSettingsTag = 0x0301;
inline constexpr const char* kSettingsPath = "Data\\VEL3.dat";

// The built-in record: used when the file is missing or damaged, and by the option
// menu's "DEFAULT SETTINGS".
const GameSettings& DefaultSettings();

// Replaces each loaded field that lies outside its range by its default, so that a
// hand-edited file cannot make a reader index past a table or divide by zero; the
// other fields of the file are kept. Returns the number of fields replaced.
int32_t SanitizeSettings(GameSettings& settings);

// Fills the record from the file, or from the defaults when the file is missing or
// damaged (which then stays as it is until the next save).
void LoadSettings(GameSettings& settings, const char* path = kSettingsPath);

// Writes the record to the file, replacing the old one only once the new one is whole.
// 0 on success, -1 when the file could not be written (the record is unchanged).
int32_t SaveSettings(const GameSettings& settings, const char* path = kSettingsPath);

// The 8-bit wrapping sum of the bytes of a settings-sized record.
uint8_t SettingsChecksum(const GameSettings& record);

// Writes the build date as "YYYY/MM/DD hh:mm" (16 characters and a NUL) into out, which
// has room for 17 bytes, from the compiler's date ("Mmm dd yyyy") and time ("hh:mm:ss").
char* FormatBuildDate(char* out, const char* date = __DATE__, const char* time = __TIME__);

// What DrawCellQuad draws through: each vertex takes a position and a texture coordinate
// and is then emitted; the primitive that finishing gives back is what is submitted.
class PrimBuilder {
public:
    virtual ~PrimBuilder() = default;
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void SetTexCoord(const SVec2& uv) = 0;
    virtual void EmitVertex() = 0;
    virtual SGpObj* Finish() = 0;
    virtual void Submit(SGpObj* primitive) = 0;
};

// Draws a cell as one quad of its size at z 0, each corner with the cell's texture
// coordinate of that corner: the top-left corner at (x, y) for align 0, the quad centred
// on x for align 1, at (0, 0) for any other align. Nothing calls it.
void DrawCellQuad(float x, float y, PrimBuilder& builder, const SGpCell& cell, int32_t align);

// Switches on the privilege to shut the machine down; whether the process token could be
// closed afterwards (never on this system, see plat::EnableShutdownPrivilege). Nothing
// calls it.
bool EnableShutdownPrivilege();

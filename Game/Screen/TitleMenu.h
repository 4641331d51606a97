#pragma once
// The title menu's rules, apart from its windows: the cursor bytes and their stepping, the
// menu pad's directions and buttons, which player's controller pressed a button, the
// controller swap of a start, the play mode a start gives and the attract timer.
#include "Vrek/Input/SBitFlags.h"

#include <cstdint>

class KeyCurve;
class SPad;
struct GameSettings;
struct PlayState;

// The main menu's rows; the main row also names the screen open at level 1.
enum TitleRow : int32_t {
    kRow1PStart = 0,
    kRow2PStart = 1,
    kRowDualStart = 2,
    kRowPractice = 3,
    kRowOption = 4,
    kRowExit = 5,
    kMainRows = 6,
};
enum TitleScreen : int32_t {
    kScreenPractice = 3,
    kScreenOption = 4,
    kScreenExit = 5,
    kScreenPracticeEnd = 6,
    kScreenDefaults = 7,
};
enum TitleStartChoice : int32_t { kStartNone = 0, kStart1P = 1, kStart2P = 2, kStartDual = 3 };

// One cursor byte per level: level 0's is the main row, level 1's the row in the screen
// it opened, level 2's the value being chosen.
struct TitleCursor {
    static constexpr int32_t kLevels = 5;
    int8_t bytes[kLevels] = {};
    int32_t level = 0;

    int32_t Row() const { return bytes[level]; }
    int32_t MainRow() const { return bytes[0]; }
    // dir > 0 moves up (v - 1, wrapping below min to max) and dir < 0 down (v + 1,
    // wrapping above max to min), passing the rows whose bit is set in skipMask; then v is
    // kept at most max. A mask of every row in the range leaves v where it started.
    void Step(int32_t dir, int32_t min, int32_t max, uint32_t skipMask);
};
// PRACTICE MODE always, DUAL PLAYER START too unless both controllers are assigned.
uint32_t MainMenuSkipMask(bool bothAssigned);

// The menu pad this frame: vertical +1 up / -1 down on the press and then every 8 held
// frames, horizontal +1 right / -1 left every 4; the confirm and cancel buttons.
struct TitleMenuInput {
    int32_t vertical = 0;
    int32_t horizontal = 0;
    bool confirm = false;
    bool cancel = false;
};
TitleMenuInput ReadTitleMenuInput(const SPad& pad);

// The player whose controller made the last press: the menu pad's last device (1 the
// keyboard, n + 2 joystick n) minus 1 is a device number, found in the bound masks of
// player pads 0 and 1 in that order; -1 when neither holds it or there was no device.
int32_t ConfirmSide(int32_t lastDevice, const SBitFlags& pad0, const SBitFlags& pad1);

// The 1P/2P swap of a start row chosen from a side's controller: 1P-SIDE swaps unless
// side 0 chose it, 2P-SIDE unless side 1 did, DUAL never.
int32_t StartSwap(int32_t row, int32_t side);

// The practice options the start reads; nothing in the title sets them.
struct TitlePracticeOptions {
    uint8_t bytes[4] = {};
    int32_t word = 0;
};
// A start: the joined bytes of the choice, then the play mode: normal, the free-play
// practice mode with talk scripts and both voices on, or an extra mode by the options.
void ApplyTitleStart(int32_t choice, const TitlePracticeOptions& options,
                     const GameSettings& settings, PlayState& play);

// The attract timer: (0, 1), (T, 1), (T + 30, 0), linear. The demo follows T + 30 frames
// of waiting; T is 780 the first time since start-up and after a cancel, else 420.
inline constexpr int32_t kAttractFirstWait = 780;
inline constexpr int32_t kAttractLaterWait = 420;
inline constexpr int32_t kTitleFadeFrames = 30;
void SetAttractCurve(KeyCurve& curve, int32_t wait);
// The demo code of the n-th attract demo: 11, 21, 31 in turn.
int32_t AttractDemoCode(int32_t demoCounter);

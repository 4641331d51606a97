#pragma once
// The root of the debug and test modules: a text menu tree whose rows open sub-menus or
// start a test module, a stage, a viewer, the sound test or an attract demo. A command
// kills the menu and posts a scene request (the QR test it creates itself); a row whose
// code would start nothing keeps the menu running.
#include "Game/Debug/DebugTextMenu.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Game;

// The rows of every menu, ended by a row of menu -1.
extern const DebugMenuRow kDebugMenuRows[];

class DebugMenu : public SProc {
public:
    static constexpr int32_t kLevels = 256;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t) override {}

private:
    friend class DebugMenuProbe;

    bool m_started = false; // the first MAIN has run: the rows are drawn from then on
    CursorBlink m_blink;
    int32_t m_menu = 0;
    int32_t m_cursor = 0;
    int32_t m_depth = 0;
    int32_t m_saved[kLevels] = {};
    DebugTextMenu m_text;
};

// A row's command: the HUD panels on, then the request of the command's code (the menu
// killed first) or the QR test on the Game's layer 7. A command without a module, and any
// command outside the table, leaves the menu running.
void RunDebugCommand(DebugMenu& menu, Game& game, int32_t command);

// The hidden command sequence: recorded input codes compared entry by entry with it; 12,
// 13 or 14 equal entries give match level 1, 2 or 3. Nothing records into it.
class SpecialCommandRecorder {
public:
    static constexpr int32_t kCapacity = 16;
    static constexpr int32_t kSequence = 14;
    void Record(uint32_t code) {
        if (m_count < kCapacity) m_codes[m_count++] = code;
    }
    int32_t GetCount() const { return m_count; }
    int32_t GetLevel() const { return m_level; }
    bool MatchSpecialCommand();

private:
    uint32_t m_codes[kCapacity] = {};
    int32_t m_count = 0;
    int32_t m_level = 0;
};

/*
 * Runs a tree of text menus from one flat table and turns the chosen row into a scene request.
 * HandleMain rebuilds the current menu's labels, moves the cursor, and on a shot either descends
 * into a submenu or calls RunDebugCommand; a bomb climbs back to the parent. RunDebugCommand
 * translates the command with RequestOf, checks with StartsSomething that the code leads to a
 * scene, and only then kills the menu and posts the request. The recorder at the end is separate
 * and shares no state with the menu.
 */
#include "Game/Debug/DebugMenu.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageCode.h"
#include "Game/Core/StageStart.h"
#include "Game/Debug/QRTest.h"
#include "Game/Debug/TestStageCodes.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <iterator>

// clang-format off
constinit const DebugMenuRow kDebugMenuRows[] = {
    {0, 0, "STAGE TEST MENU", -1, 1},
    {0, 1, "VIEWER TEST MENU", -1, 4},
    {0, 2, "LOADER TEST MENU", -1, 5},
    {0, 3, "LOADER TEST MENU 2", -1, 6},
    {0, 4, "SOUND TEST", -1, 9},
    {0, 5, "SCRIPT TEST", 6, -1},
    {0, 6, "PLAY TEST", 7, -1},
    {0, 7, "MAP TEST", 9, -1},
    {0, 8, "TESTMODE", 16, -1},
    {0, 9, "COINDISP", -1, 11},
    {0, 10, "TITLE TEST", 12, -1},
    {0, 11, "BOSS TEST", 20, -1},
    {0, 12, "DEMO PLAY", -1, 12},
    {0, 13, "QR TEST", 415, -1},
    {1, 0, "STAGE TEST HOST", 0, -1},
    {1, 1, "STAGE01", 1, -1},
    {1, 2, "STAGE02", 2, -1},
    {1, 3, "EFFECT TEST", 5, -1},
    {1, 4, "SPHERE TEST", 8, -1},
    {1, 5, "AURA TEST", 10, -1},
    {1, 6, "SELECT TEST", 11, -1},
    {1, 7, "TITLE TEST", 12, -1},
    {1, 8, "BOSS BARRIER TEST", -1, 10},
    {1, 9, "PLAYER ROTATE TEST", 17, -1},
    {1, 10, "ONI TEST", 18, -1},
    {1, 11, "WINDOW TEST", 19, -1},
    {1, 12, "BOSS TEST", 20, -1},
    {1, 13, "STAGE TITLE TEST", 22, -1},
    {1, 14, "LAST BOSS TEST", 23, -1},
    {4, 0, "STAGE TEST", 100, -1},
    {4, 1, "ZAKO TEST", 101, -1},
    {4, 2, "PLAYER TEST", -1, 7},
    {4, 3, "BOSS TEST", -1, 8},
    {4, 4, "RANKING TEST", 124, -1},
    {4, 5, "CHARSEL TEST", 125, -1},
    {5, 0, "WESSA TEST", 200, -1},
    {5, 1, "VARO TEST", 201, -1},
    {5, 2, "OSPEL TEST", 202, -1},
    {5, 3, "PLINT TEST", 203, -1},
    {5, 4, "DOV TEST", 204, -1},
    {5, 5, "HOLTRA TEST", 205, -1},
    {5, 6, "KORREN TEST", 250, -1},
    {6, 0, "TEMO TEST", 300, -1},
    {6, 1, "GORSEN TEST", 301, -1},
    {6, 2, "LORKAV TEST", 302, -1},
    {6, 3, "ZALINE TEST", 303, -1},
    {6, 4, "BOSS ST11 TEST", 304, -1},
    {6, 5, "BOSS ST21 TEST", 305, -1},
    {7, 0, "TERUVI TEST", 110, -1},
    {7, 1, "TERUVI TEST 2", 111, -1},
    {8, 0, "BOSS ST11", 120, -1},
    {8, 1, "BOSS ST12", 121, -1},
    {8, 2, "BOSS ST21", 122, -1},
    {8, 3, "BOSS ST22", 123, -1},
    {9, 0, "BGM TEST", 3, -1},
    {9, 1, "SE TEST", 4, -1},
    {9, 2, "VOICE SE TEST", 21, -1},
    {10, 0, "DAMAGE TEST", 13, -1},
    {10, 1, "NORMAL TEST", 14, -1},
    {10, 2, "DEADL TEST", 15, -1},
    {11, 0, "INTERFACE", 411, -1},
    {11, 1, "TITLE", 412, -1},
    {11, 2, "CONTINUE", 413, -1},
    {11, 3, "NODISP", 414, -1},
    {12, 0, "PLAY DEMO", -1, 13},
    {12, 1, "RECORD DEMO", -1, 14},
    {13, 0, "PLAY STAGE 1 DEMO", 24, -1},
    {13, 1, "PLAY STAGE 2 DEMO", 25, -1},
    {13, 2, "PLAY STAGE 3 DEMO", 26, -1},
    {13, 3, "PLAY TUTORIAL DEMO", 27, -1},
    {14, 0, "RECORD STAGE 1 DEMO", 28, -1},
    {14, 1, "RECORD STAGE 2 DEMO", 29, -1},
    {14, 2, "RECORD STAGE 3 DEMO", 30, -1},
    {14, 3, "RECORD TUTORIAL DEMO", 31, -1},
    {-1, 0, nullptr, -1, -1},
};
// clang-format on

namespace {

constexpr int32_t kQRTestCommand = 415;
constexpr int32_t kTitleTestCommand = 12;
// Pads 0, 1 and 2 all drive the same cursor.
constexpr int32_t kMenuPads = 3;

// The commands that post a request: commands first..last give the codes offset + command.
struct CommandRange {
    int32_t first, last, request, offset;
};
// Command 122 lies in 120..123, so it gives code 122 + 84 = 206. Commands 16 and 411 to 414 are in
// the menu table but in no range, so choosing them leaves the menu open.
constexpr CommandRange kCommandRanges[] = {
    {0, 12, kRequestStage, 100},    {17, 23, kRequestStage, 97},    {100, 101, kRequestStage, 100},
    {110, 111, kRequestStage, 92},  {120, 123, kRequestStage, 84},  {124, 125, kRequestStage, 0},
    {200, 205, kRequestStage, 100}, {250, 250, kRequestStage, 100}, {300, 305, kRequestStage, 100},
};
// Commands 24 to 31: the attract demo's codes.
constexpr int32_t kDemoCodes[] = {
    kStage1,
    kStage2,
    kStage3,
    kStage5,
    kStage1 + kDemoVariantStep,
    kStage2 + kDemoVariantStep,
    kStage3 + kDemoVariantStep,
    kStage5 + kDemoVariantStep,
};
constexpr int32_t kFirstDemoCommand = 24;
// Commands 13 to 15: the barrier test's variants.
constexpr int32_t kBarrierVariants[] = {0, 1, 3};
constexpr int32_t kFirstBarrierCommand = 13;

// An id of -1 means that the command has no request, which is what a default-built value says.
struct CommandRequest {
    int32_t id = -1, code = 0, p2 = 0;
};

// Demo and barrier commands index their own arrays: 30 is entry 6, the variant of kStage3, and 15
// gives kTestBossEffect with p2 = 3. The ranges cover neither group, so the order of the three
// lookups does not affect the result.
CommandRequest RequestOf(int32_t command) {
    if (command >= kFirstDemoCommand &&
        command < kFirstDemoCommand + int32_t(std::size(kDemoCodes)))
        return {kRequestDemo, kDemoCodes[command - kFirstDemoCommand], 0};
    if (command >= kFirstBarrierCommand &&
        command < kFirstBarrierCommand + int32_t(std::size(kBarrierVariants)))
        return {kRequestStage, kTestBossEffect, kBarrierVariants[command - kFirstBarrierCommand]};
    for (const CommandRange& r : kCommandRanges) {
        if (command < r.first || command > r.last) continue;
        return {r.request, command + r.offset, 0};
    }
    return {};
}

// Whether the dispatcher creates anything for a request: a code without a row, or whose
// class is not part of this build, would leave the screen blank.
bool StartsSomething(const CommandRequest& r) {
    const StageStartRow* row =
        r.id == kRequestDemo ? FindDemoStart(r.code) : FindStageStart(r.code);
    // The null test has to come first, because Accepts is called through the row.
    if (!row || !row->Accepts(r.p2)) return false;
    // A row that restarts the boot passes without a factory for its scene.
    return (row->flags & kStartRestartsBoot) || GetSceneFactory(row->scene) != nullptr;
}

// A pad query is 0 on the frame of the press and not negative while held, so >= 0 asks whether the
// direction is down as the row is chosen. Right wins over left, and with neither held nothing is
// played.
void PlayTitleTestSound(Game& game) {
    const SPad* pad = Game::GetPadRaw(0);
    if (!pad) return;
    const int32_t voice = pad->GetRight() >= 0 ? kSeCoin : pad->GetLeft() >= 0 ? kSeConfirm : -1;
    if (voice >= 0) Seams<SoundCalls>().playSe(voice, SeVolume16(*game.GetSettings()), 0);
}

} // namespace

void DebugMenu::HandleInit(int32_t) {
    SetName("DebugMenu");
    m_started = false;
    m_blink = CursorBlink{};
    m_menu = m_cursor = m_depth = 0;
    // Slot 0 stays at -1, since descending increments the depth before it saves a cursor.
    std::fill(std::begin(m_saved), std::end(m_saved), -1);
    m_text.Init("DEBUG MENU", 0.25f, 0.25f, 0.3f);
    // The menu's fixtures run it without the HUD.
    if (GameInterface* hud = GetGameInterface()) hud->ResetSlots();
    SetResult(0);
}

void DebugMenu::HandleMain(int32_t arg) {
    // A draw that comes before the first MAIN has no row text yet, so it leaves the rows out.
    m_started = true;
    m_blink.Step();
    // The count is the wrap limit and the cursor is matched against the row field, so a menu's
    // rows must be numbered from 0 without gaps and stand in that order in the table.
    const int32_t count = m_text.BuildRows(kDebugMenuRows, m_menu);
    if (AnyPadPressed(kMenuPads, &SPad::GetUp) && --m_cursor < 0) m_cursor = count - 1;
    if (AnyPadPressed(kMenuPads, &SPad::GetDown) && ++m_cursor >= count) m_cursor = 0;
    if (AnyPadPressed(kMenuPads, &SPad::GetShot)) {
        if (const DebugMenuRow* row = FindDebugMenuRow(kDebugMenuRows, m_menu, m_cursor)) {
            if (row->command == -1 && row->submenu != -1) {
                if (m_depth + 1 < kLevels) {
                    // Choosing row 1 at the top stores 1 in m_saved[1] and opens menu 4 at row 0.
                    // A bomb there finds the row whose submenu is 4, restores cursor 1 and menu 0,
                    // and takes the depth back to 0.
                    m_saved[++m_depth] = m_cursor;
                    m_cursor = 0;
                    m_menu = row->submenu;
                }
            } else {
                // This may kill the menu, yet the code below still reads its members, so it relies
                // on Kill leaving the object alive until HandleMain returns.
                RunDebugCommand(*this, *Game::Instance(), row->command);
            }
        }
    }
    if (AnyPadPressed(kMenuPads, &SPad::GetBomb) && m_depth != 0) {
        // The parent is not stored but found as the first row that opens the current menu. A
        // second row opening the same menu could therefore send the tester back to the wrong
        // parent.
        for (const DebugMenuRow* r = kDebugMenuRows; r->menu != -1; ++r) {
            if (r->submenu != m_menu) continue;
            m_cursor = m_saved[m_depth];
            m_saved[m_depth] = -1;
            m_menu = r->menu;
            --m_depth;
            break;
        }
    }
    SendToChildren(EVENT_MAIN, arg);
}

void DebugMenu::HandleDraw(int32_t arg) {
    m_text.Draw(m_cursor, m_blink.Alpha(), m_started);
    SendToChildren(EVENT_DRAW, arg);
}

void RunDebugCommand(DebugMenu& menu, Game& game, int32_t command) {
    if (GameInterface* hud = GetGameInterface()) hud->ShowPanels();
    if (command == kQRTestCommand) {
        menu.Kill(0);
        CreateProcOf(game, GAME_LAYER_MANAGER, &CreateSceneOf<QRTest>, "QRTest", 0);
        return;
    }
    const CommandRequest r = RequestOf(command);
    if (r.id < 0) return;
    // Checked before Kill, so a request that starts nothing cannot take the menu away with no
    // scene to follow it.
    if (!StartsSomething(r)) {
        DebugPrintf("debug menu: request %d/%d starts nothing in this build\n", r.id, r.code);
        return;
    }
    if (command == kTitleTestCommand) PlayTitleTestSound(game);
    menu.Kill(0);
    game.PostRequest(r.id, r.code, r.p2, 0, 0);
}

namespace {
// The hidden sequence's 14 input codes: pad words UP UP DOWN DOWN LEFT RIGHT LEFT RIGHT,
// then bomb shot, C, bomb shot C (1 << word).
constexpr uint32_t kSpecialSequence[SpecialCommandRecorder::kSequence] = {
    1u << 0, 1u << 0, 1u << 1, 1u << 1, 1u << 2, 1u << 3, 1u << 2,
    1u << 3, 1u << 5, 1u << 4, 1u << 6, 1u << 5, 1u << 4, 1u << 6};
} // namespace

bool SpecialCommandRecorder::MatchSpecialCommand() {
    // Up to 16 codes can be recorded but the sequence has 14, so the clamp keeps the loop inside
    // kSpecialSequence and drops the surplus.
    m_count = std::min(m_count, kSequence);
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_codes[i] == kSpecialSequence[i]) continue;
        // One wrong code discards the whole recording, while m_level keeps the value of the last
        // match.
        m_count = 0;
        DebugPrintf("SPECIAL COMMAND RESET\n");
        return false;
    }
    // A shorter correct prefix returns false but keeps its codes, so later input can complete it.
    if (m_count < 12) return false;
    m_level = m_count - 11;
    return true;
}

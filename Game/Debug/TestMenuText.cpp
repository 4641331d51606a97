/*
 * Stateless helpers for the menu tests: text goes to the DebugString the caller supplies, and a
 * pad value of 0 is read as a press in this very frame.
 */
#include "Game/Debug/TestMenuText.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/SceneRequest.h"

void PrintDebugValue(DebugString& debug, int32_t x, int32_t y, const std::string& text,
                     bool current) {
    debug.Print(x, y, text.c_str(), 1.0f, current ? 0.0f : 1.0f, 0.0f, 1.0f);
}

void PrintDebugWhite(DebugString& debug, int32_t x, int32_t y, const char* text) {
    debug.Print(x, y, text, 1.0f, 1.0f, 1.0f, 1.0f);
}

void PrintDebugHelp(DebugString& debug, int32_t y) {
    PrintDebugWhite(debug, -210, y, "CURSOR : UP OR DOWN KEY");
    PrintDebugWhite(debug, -210, y + 20, "SELECT : SHOT BUTTON");
    PrintDebugWhite(debug, -210, y + 40, "CANCEL : BOMB BUTTON");
    PrintDebugWhite(debug, -210, y + 60, "EXIT : C BUTTON");
}

bool StepWrapped(const SPad& pad, int32_t& value, int32_t count) {
    const int32_t before = value;
    // UP and DOWN pressed together cancel out: with count 3, a value of 0 wraps to 2 and then back
    // to 0, and the result is false.
    if (pad.GetUp() == 0 && --value < 0) value = count - 1;
    if (pad.GetDown() == 0 && ++value >= count) value = 0;
    return value != before;
}

bool LeaveOnC(SProc& test, bool allowed) {
    const SPad* pad = Game::GetPadRaw(0);
    Game* game = Game::Instance();
    // A missing pad counts as C not pressed.
    if (!allowed || !pad || pad->GetButtonC() != 0) return false;
    test.Kill(0);
    game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
    return true;
}

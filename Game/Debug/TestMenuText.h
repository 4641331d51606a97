#pragma once
// What the menu-driven test modules share: their debug text (white labels, value lines red
// on the current row and yellow on the others, the four help lines), the UP and DOWN step
// of a value and the C button's way back to the debug menu.
#include <cstdint>
#include <string>

class DebugString;
class SPad;
class SProc;

void PrintDebugValue(DebugString& debug, int32_t x, int32_t y, const std::string& text,
                     bool current);
void PrintDebugWhite(DebugString& debug, int32_t x, int32_t y, const char* text);
// The four help lines from y on, 20 apart.
void PrintDebugHelp(DebugString& debug, int32_t y);
// A value stepped by UP (-1) and DOWN (+1) pressed this frame, wrapping within 0..count-1;
// true when it moved.
bool StepWrapped(const SPad& pad, int32_t& value, int32_t count);
// When C of raw pad 0 is pressed this frame and the test may be left: it kills the test
// and asks for the debug menu; true then.
bool LeaveOnC(SProc& test, bool allowed);

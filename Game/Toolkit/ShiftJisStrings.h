#pragma once
// Menu texts kept as UTF-8 in the source and converted once to the Shift-JIS the text
// windows draw. The converted strings live as long as their store; their addresses stay
// valid as more are added.
#include <deque>
#include <string>

class ShiftJisStrings {
public:
    // The Shift-JIS form of a UTF-8 string; "" (and a trace) when it has none.
    const char* Add(const char* utf8);

private:
    std::deque<std::string> m_strings;
};

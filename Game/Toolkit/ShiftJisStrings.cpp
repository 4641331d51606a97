/*
 * Converts UTF-8 text to Shift-JIS and keeps each result in a deque.
 */
#include "Game/Toolkit/ShiftJisStrings.h"

#include "Platform/Font/PlatCodePage.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstring>

const char* ShiftJisStrings::Add(const char* utf8) {
    std::string bytes;
    if (!plat::Utf8ToCodePage(plat::CP_SHIFT_JIS, utf8, std::strlen(utf8), &bytes)) {
        DebugTrace("%s(%d) : a menu text has no Shift-JIS form: %s\n", __FILE__, __LINE__, utf8);
        bytes.clear();
    }
    // Appending to a deque leaves existing elements in place, so earlier pointers survive.
    return m_strings.emplace_back(std::move(bytes)).c_str();
}

#pragma once
// What tests read of the debug text: the show switch, the lines printed this frame (-1
// before the INIT) and each line's text object.
#include "Game/Core/DebugString.h"

class DebugStringProbe {
public:
    explicit DebugStringProbe(const DebugString& debug) : m_debug(debug) {}
    uint8_t GetShow() const { return m_debug.m_show; }
    int32_t GetLineCount() const { return m_debug.m_lineCount; }
    const SGpText& GetLine(int32_t i) const {
        return m_debug.m_lines[i & (DebugString::kLines - 1)];
    }

private:
    const DebugString& m_debug;
};

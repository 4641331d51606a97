#pragma once
// What tests read of the debug menu beyond what the game asks of it: where its cursor is and
// its text.
#include "Game/Debug/DebugMenu.h"

class DebugMenuProbe {
public:
    explicit DebugMenuProbe(const DebugMenu& t) : m_t(t) {}
    int32_t GetMenu() const { return m_t.m_menu; }
    int32_t GetCursor() const { return m_t.m_cursor; }
    int32_t GetDepth() const { return m_t.m_depth; }
    const DebugTextMenu& GetText() const { return m_t.m_text; }

private:
    const DebugMenu& m_t;
};

#pragma once
// What tests read of the debug menus' text beyond what they draw: the title, rows and cursor
// texts.
#include "Game/Debug/DebugTextMenu.h"

class DebugTextMenuProbe {
public:
    explicit DebugTextMenuProbe(const DebugTextMenu& t) : m_t(t) {}
    const SGpText& GetTitle() const { return m_t.m_title; }
    const SGpText& GetRows() const { return m_t.m_rows; }
    const SGpText& GetCursor() const { return m_t.m_cursor; }

private:
    const DebugTextMenu& m_t;
};

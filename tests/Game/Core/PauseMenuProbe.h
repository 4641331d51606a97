#pragma once
// What tests read of the pause menu: its cursor, page, menu window and cursor frame.
#include "Game/Core/PauseMenu.h"

class PauseMenuProbe {
public:
    explicit PauseMenuProbe(const PauseMenu& menu) : m_menu(menu) {}
    int32_t GetCursor() const { return m_menu.m_cursor; }
    int32_t GetPage() const { return m_menu.m_page; }
    TextWindow* GetMenuWindow() const { return m_menu.m_menuWindow.get(); }
    CursorFrame* GetCursorFrame() const { return m_menu.m_cursorFrame.get(); }

private:
    const PauseMenu& m_menu;
};
